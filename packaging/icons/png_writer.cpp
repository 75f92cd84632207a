/*
 * Builds a whole PNG in memory and writes it in one go: WritePng turns the pixels into raw rows,
 * deflates them with zlib and appends the signature and the chunks to one buffer. The path is
 * opened only after the compression has succeeded, so a wrong size or a zlib error leaves an
 * existing file there untouched.
 */
#include "packaging/icons/png_writer.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <string_view>
#include <vector>

namespace velmoria::packaging {

namespace {

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

// A chunk's CRC covers its type and data but not its length.
void PutChunk(std::vector<unsigned char>& out, std::string_view type,
              const std::vector<unsigned char>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The buffer already holds what came before, so the CRC needs the place where this chunk's type
  // starts.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Every row starts with filter type 0 (none): the icons are small and compress well as they are.
std::vector<unsigned char> RawRows(int width, int height, std::span<const std::uint32_t> argb) {
  std::vector<unsigned char> rows;
  rows.reserve(static_cast<std::size_t>(height) * (1 + 4 * width));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = argb[static_cast<std::size_t>(y) * width + x];
      // PNG wants the order R, G, B, A: 0xFF008000 goes out as 00 80 00 FF.
      rows.push_back((pixel >> 16) & 0xFF);
      rows.push_back((pixel >> 8) & 0xFF);
      rows.push_back(pixel & 0xFF);
      rows.push_back(pixel >> 24);
    }
  }
  return rows;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint32_t> argb) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height) {
    return false;
  }
  const std::vector<unsigned char> rows = RawRows(width, height, argb);
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return false;
  }
  // compressBound gave the worst case; compress2 has since put the true length in packedSize, and
  // the bytes past it must not enter IDAT.
  packed.resize(packedSize);

  constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> file(kSignature.begin(), kSignature.end());
  std::vector<unsigned char> header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits a sample, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // A failed open or write also ends up here as false; flushing now catches an error that the
  // destructor would swallow.
  return static_cast<bool>(out.flush());
}

}  // namespace velmoria::packaging
