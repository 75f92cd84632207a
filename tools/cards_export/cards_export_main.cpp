// velmoria-cards: writes the game's pictures as PNG files, for a person to review (--out) and
// for the desktop's icon theme (--hicolor, run by the build).

#include <unistd.h>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/argument_reader.h"
#include "cli/exit_status.h"
#include "drawing/card_painter.h"
#include "resources/card_pictures.h"
#include "script/message_text.h"
#include "toolkit/tool_main.h"
#include "toolkit/whole_file.h"
#include "tools/cards_export/picture_images.h"

namespace {

using velmoria::cli::kExitOk;
namespace fs = std::filesystem;

constexpr std::string_view kProgram = "velmoria-cards";

// Shared by the failures after the arguments are accepted: a folder, a file, the help text or
// memory.
constexpr int kExitCannotWrite = velmoria::cli::kExitFailure;

constexpr int kSheetScale = 4;
// Thirteen pictures to a row put one suit in each row, as the help text promises.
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
         "was until the new one is complete. Every folder and file is checked before the first is\n"
         "written; a device, a FIFO, a folder or a symbolic link in a file's place is refused,\n"
         "never replaced or written through.\n"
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

std::string QuotedPath(const fs::path& path) {
  return velmoria::replay::QuotedName(path.native());
}

int BadArguments(const std::string& message) {
  return velmoria::toolkit::BadArguments(kProgram, message);
}

int CannotWrite(const std::string& what, const std::string& reason) {
  velmoria::toolkit::SayLine(kProgram, "cannot write " + what + ": " + reason);
  return kExitCannotWrite;
}

// The folders this run made, in the order it made them: a run that fails takes away those
// it left empty.
class TFoldersMade {
 public:
  // Makes `folder` and the folders above it, as far as they are missing.
  int Make(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code error;
    // Climbs from `folder` to the nearest folder that exists. For a/b/c with only a present it
    // collects a/b/c, then a/b. A relative path ends the climb when its parent is empty; an error
    // ends it too and is left for MakeFolder to meet.
    for (fs::path above = folder; !above.empty() && !fs::exists(above, error) && !error;
         above = above.parent_path()) {
      missing.push_back(above);
      // The root is its own parent, so without this the climb would not end there.
      if (above == above.parent_path()) break;
    }
    // Reversed, so that a parent stands before its child, and noted before anything is made: if
    // MakeFolder fails halfway, RemoveEmpty still knows the folders that did get made.
    Made.insert(Made.end(), missing.rbegin(), missing.rend());
    return MakeFolder(folder);
  }
  // The made folders that are empty, the deepest first; one that is not empty stays.
  void RemoveEmpty() const {
    // rmdir() refuses a folder that is not empty and one that was never made, so its result is
    // ignored. Going from the back matters: a parent becomes empty only once its child is gone.
    for (auto folder = Made.rbegin(); folder != Made.rend(); ++folder) ::rmdir(folder->c_str());
  }

 private:
  static int MakeFolder(const fs::path& folder);
  std::vector<fs::path> Made;
};

int TFoldersMade::MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  // Catches a path that exists but is no folder. `error` is tested first because is_directory()
  // overwrites it, and again afterwards so that a failure of the check itself is reported as it
  // is.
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
      velmoria::toolkit::WriteWholeFile(path, std::string_view(png.constData(), png.size()));
  return error ? CannotWrite(QuotedPath(path), error.message()) : kExitOk;
}

constexpr const char* kReviewFiles[] = {"cards.png", "icon.png", "contact_sheet.png"};

QImage ReviewImage(std::string_view name) {
  using namespace velmoria::cards_export;
  if (name == "cards.png") return velmoria::CardStripImage();
  if (name == "icon.png") return velmoria::IconImage();
  return ContactSheet(kSheetScale, kSheetPerRow, kSheetGap);
}

fs::path HicolorFolder(const fs::path& theme, int factor) {
  const std::string size = std::to_string(velmoria::kIconSize * factor);
  return theme / (size + "x" + size) / "apps";
}

// Every folder and file the run will write, checked before the first is: a folder that
// cannot be made, or a path in a file's place that is not a regular file, fails the run
// before it has changed anything.
int CheckPaths(const std::optional<std::string>& out, const std::optional<std::string>& theme) {
  std::vector<std::pair<fs::path, fs::path>> planned;
  if (out) {
    for (const char* name : kReviewFiles) planned.emplace_back(*out, fs::path(*out) / name);
  }
  if (theme) {
    for (const int factor : kHicolorFactors) {
      const fs::path folder = HicolorFolder(*theme, factor);
      planned.emplace_back(folder, folder / "velmoria.png");
    }
  }
  for (const auto& [folder, file] : planned) {
    if (const std::error_code error = velmoria::toolkit::CheckFolder(folder.native())) {
      return CannotWrite(QuotedPath(folder), error.message());
    }
    std::error_code exists;
    if (!fs::is_directory(folder, exists)) continue;
    if (const std::error_code error = velmoria::toolkit::CheckReplaceable(file.native())) {
      return CannotWrite(QuotedPath(file), error.message());
    }
  }
  return kExitOk;
}

int ExportForReview(const fs::path& folder, TFoldersMade& folders) {
  if (const int status = folders.Make(folder); status != kExitOk) return status;
  for (const char* name : kReviewFiles) {
    if (const int status = SavePng(ReviewImage(name), folder / name); status != kExitOk) {
      return status;
    }
  }
  return kExitOk;
}

int ExportHicolor(const fs::path& theme, TFoldersMade& folders) {
  for (const int factor : kHicolorFactors) {
    const fs::path folder = HicolorFolder(theme, factor);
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
  velmoria::toolkit::StartTool();
  bool help = false;
  std::optional<std::string> out;
  std::optional<std::string> hicolor;
  velmoria::cli::TArgumentReader reader;
  reader.Flag("help", help);
  reader.Value("out", out, "--out needs a folder");
  reader.Value("hicolor", hicolor, "--hicolor needs a folder");
  // Each argument as bytes, so that a folder's name comes back as it was given.
  if (const auto bad = reader.Read(std::vector<std::string>(argv + 1, argv + argc)))
    return BadArguments(*bad);
  if (help) return velmoria::toolkit::PrintUsage(kProgram, Usage());
  if (!out && !hicolor) return BadArguments("expected --out DIR or --hicolor DIR");
  if (const int status = CheckPaths(out, hicolor); status != kExitOk) return status;

  TFoldersMade folders;
  int status = kExitOk;
  try {
    if (out) status = ExportForReview(*out, folders);
    if (status == kExitOk && hicolor) status = ExportHicolor(*hicolor, folders);
  } catch (const std::bad_alloc&) {
    velmoria::toolkit::SayLine(kProgram, "out of memory");
    status = kExitCannotWrite;
  }
  if (status != kExitOk) folders.RemoveEmpty();
  return status;
}
