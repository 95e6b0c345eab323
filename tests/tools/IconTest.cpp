// The desktop icon at every size the menus ask for: square, standing free of
// its canvas edge, and still an apple on a tile at 16 pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct Pixel {
    int r, g, b, a;
};

TEST(Icon, EverySizeIsARedFoodOnABlueTileClearOfTheEdge) {
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string path = std::string(NOMVALE_CONTENT_DIR) + "/icon/nomvale-" + std::to_string(size) + ".png";
        SCOPED_TRACE(path);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, size);
        EXPECT_EQ(rgba->h, size);
        const auto at = [rgba](int x, int y) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            return Pixel{p[0], p[1], p[2], p[3]};
        };
        int edgeOpaque = 0;
        for (int i = 0; i < size; ++i)
            for (const Pixel& p : {at(i, 0), at(i, size - 1), at(0, i), at(size - 1, i)}) edgeOpaque += p.a > 0;
        EXPECT_EQ(edgeOpaque, 0) << "pixels touch the canvas edge";
        // The apple fills the middle; the tile shows below its left side.
        const Pixel middle = at(size / 2, size / 2), tile = at(size * 3 / 16, size * 13 / 16);
        EXPECT_EQ(middle.a, 255);
        EXPECT_GT(middle.r, middle.g + 100);
        EXPECT_GT(middle.r, middle.b + 100);
        EXPECT_EQ(tile.a, 255);
        EXPECT_GT(tile.b, tile.r + 60);
        SDL_FreeSurface(rgba);
    }
}

}  // namespace
