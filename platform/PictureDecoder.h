// Decodes PNG and JPEG files into 32-bit pixels, 0xAARRGGBB with straight
// (not premultiplied) alpha, rows top first, with libpng and libjpeg alone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedPicture {
    int width = 0, height = 0;
    bool hasAlpha = false;  // the file can hold alpha below full (PNG)
    std::vector<uint32_t> pixels;
};

// False, with `why` set, when the file is missing, damaged or neither PNG nor JPEG.
bool decodePictureFile(const std::string& path, DecodedPicture& out, std::string& why);

}  // namespace engine
