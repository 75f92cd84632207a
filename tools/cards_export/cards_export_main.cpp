// velmoria-cards: writes the game's pictures as PNG files, for a person to review (--out) and
// for the desktop's icon theme (--hicolor, run by the build).

#include <unistd.h>
#include <QBuffer>
#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QImage>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/bad_argument.h"
#include "cli/exit_status.h"
#include "drawing/card_painter.h"
#include "resources/card_pictures.h"
#include "script/message_text.h"
#include "tools/cards_export/picture_images.h"
#include "tools/cards_export/whole_file.h"

namespace {

using velmoria::cli::kExitBadArguments;
using velmoria::cli::kExitOk;
using velmoria::replay::Escaped;
using velmoria::replay::Excerpt;
namespace fs = std::filesystem;

constexpr int kExitCannotWrite = velmoria::cli::kExitFailure;

constexpr int kSheetScale = 4;
constexpr int kSheetPerRow = 13;
constexpr int kSheetGap = 8;
// The hicolor sizes, as multiples of the 32 x 32 icon.
constexpr int kHicolorFactors[] = {1, 2, 4, 8};

// Built from the sizes it names: "... at 64, 128 and 256 pixels".
std::string Usage() {
  std::string sizes;
  for (std::size_t i = 1; i < std::size(kHicolorFactors); ++i) {
    sizes += (i == 1                                ? ""
              : i + 1 == std::size(kHicolorFactors) ? " and "
                                                    : ", ") +
             std::to_string(velmoria::kIconSize * kHicolorFactors[i]);
  }
  const std::string icon = std::to_string(velmoria::kIconSize * kHicolorFactors[0]);
  return "usage: velmoria-cards [--out DIR] [--hicolor DIR]\n"
         "Writes the game's pictures as PNG files into DIR, which is made if need be; its name is\n"
         "taken byte for byte. Each file is written whole or not at all: an older one stays as it\n"
         "was until the new one is complete.\n"
         "\n"
         "Options:\n"
         "  --out DIR      cards.png (all " +
         std::to_string(velmoria::kPictureCount) +
         " card pictures side by side), icon.png and\n"
         "                 contact_sheet.png (every picture " +
         std::to_string(kSheetScale) +
         " times enlarged, one suit to a row)\n"
         "  --hicolor DIR  the icon in the layout of the hicolor theme: DIR/" +
         icon + "x" + icon +
         "/apps/velmoria.png\n"
         "                 and the same at " +
         sizes +
         " pixels, each pixel a square block\n"
         "  --help         print this help and exit\n"
         "\n"
         "Exit status: 0 when every file is written; 1 when a folder or a file cannot be written\n"
         "or this help cannot be printed; 2 for bad arguments. Each failure prints one line on\n"
         "standard error.\n";
}

// The arguments go to the parser as Latin-1, one character a byte, so that every byte of a
// folder's name comes back as it was given.
std::string Bytes(const QString& text) {
  return text.toLatin1().toStdString();
}

std::string QuotedPath(const fs::path& path) {
  return "'" + Escaped(path.native()) + "'";
}

int BadArguments(const std::string& message) {
  std::fputs(velmoria::cli::BadArgumentLine("velmoria-cards", message).c_str(), stderr);
  return kExitBadArguments;
}

int CannotWrite(const std::string& what, const std::string& reason) {
  std::fprintf(stderr, "velmoria-cards: cannot write %s: %s\n", what.c_str(), reason.c_str());
  return kExitCannotWrite;
}

int PrintUsage() {
  if (std::fputs(Usage().c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    return CannotWrite("the help", std::strerror(errno));
  }
  return kExitOk;
}

// The folders this run made, in the order it made them: a run that fails takes away those
// it left empty.
class TFoldersMade {
 public:
  // Makes `folder` and the folders above it, as far as they are missing.
  int Make(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path above = folder; !above.empty() && !fs::exists(above, error) && !error;
         above = above.parent_path()) {
      missing.push_back(above);
      if (above == above.parent_path()) break;
    }
    Made.insert(Made.end(), missing.rbegin(), missing.rend());
    return MakeFolder(folder);
  }
  // The made folders that are empty, the deepest first; one that is not empty stays.
  void RemoveEmpty() const {
    for (auto folder = Made.rbegin(); folder != Made.rend(); ++folder) ::rmdir(folder->c_str());
  }

 private:
  static int MakeFolder(const fs::path& folder);
  std::vector<fs::path> Made;
};

int TFoldersMade::MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!error && !fs::is_directory(folder, error) && !error) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  return error ? CannotWrite(QuotedPath(folder), error.message()) : kExitOk;
}

int SavePng(const QImage& image, const fs::path& path) {
  // Every picture here has pixels: a null one is one Qt had no memory for.
  if (image.isNull()) throw std::bad_alloc();
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    return CannotWrite(QuotedPath(path), "the picture could not be encoded as PNG");
  }
  const std::error_code error =
      velmoria::cards_export::WriteWholeFile(path, std::string_view(png.constData(), png.size()));
  return error ? CannotWrite(QuotedPath(path), error.message()) : kExitOk;
}

int ExportForReview(const fs::path& folder, TFoldersMade& folders) {
  using namespace velmoria::cards_export;
  if (const int status = folders.Make(folder); status != kExitOk) return status;
  const struct {
    const char* Name;
    QImage Image;
  } files[] = {
      {"cards.png", velmoria::CardStripImage()},
      {"icon.png", velmoria::IconImage()},
      {"contact_sheet.png", ContactSheet(kSheetScale, kSheetPerRow, kSheetGap)},
  };
  for (const auto& file : files) {
    if (const int status = SavePng(file.Image, folder / file.Name); status != kExitOk) {
      return status;
    }
  }
  return kExitOk;
}

int ExportHicolor(const fs::path& theme, TFoldersMade& folders) {
  for (const int factor : kHicolorFactors) {
    const std::string size = std::to_string(velmoria::kIconSize * factor);
    const fs::path folder = theme / (size + "x" + size) / "apps";
    if (const int status = folders.Make(folder); status != kExitOk) return status;
    const QImage icon = velmoria::cards_export::EnlargedIcon(factor);
    if (const int status = SavePng(icon, folder / "velmoria.png"); status != kExitOk) {
      return status;
    }
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the limit on file sizes (ulimit -f) fails with EFBIG and is reported, rather
  // than the signal ending the program halfway through its output.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> given(argv, argv + argc);
  QStringList arguments;
  for (const std::string& argument : given) arguments << QString::fromLatin1(argument.c_str());

  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption out("out", "", "DIR");
  const QCommandLineOption hicolor("hicolor", "", "DIR");
  parser.addOptions({help, out, hicolor});
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
      return BadArguments("unknown option " +
                          Excerpt(velmoria::cli::OptionAsGiven(given, Bytes(unknown.first()))));
    return BadArguments(Escaped(Bytes(parser.errorText())));
  }
  if (parser.isSet(help)) return PrintUsage();
  if (!parser.positionalArguments().isEmpty()) {
    return BadArguments("unexpected argument " +
                        Excerpt(Bytes(parser.positionalArguments().first())));
  }
  if (!parser.isSet(out) && !parser.isSet(hicolor)) {
    return BadArguments("expected --out DIR or --hicolor DIR");
  }
  for (const QCommandLineOption* option : {&out, &hicolor}) {
    const QStringList values = parser.values(*option);
    const std::string name = "--" + Bytes(option->names().first());
    if (values.size() > 1) return BadArguments(name + " is given more than once");
    if (values.size() == 1 && values.first().isEmpty())
      return BadArguments(name + " needs a folder");
  }

  TFoldersMade folders;
  int status = kExitOk;
  try {
    if (parser.isSet(out)) status = ExportForReview(Bytes(parser.value(out)), folders);
    if (status == kExitOk && parser.isSet(hicolor)) {
      status = ExportHicolor(Bytes(parser.value(hicolor)), folders);
    }
  } catch (const std::bad_alloc&) {
    std::fputs("velmoria-cards: out of memory\n", stderr);
    status = kExitCannotWrite;
  }
  if (status != kExitOk) folders.RemoveEmpty();
  return status;
}
