// The size a sprite is drawn at, read from its file: what sizes the areas that follow a picture.

#include "data/TempFolder.h"
#include "engine/Resources.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{
void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SpriteSizeTest, ReadsSvgAndPngSizesAndRefusesWhatHasNone)
{
    TempFolder folder;
    const auto root = folder.Path();
    Write(root / "Sprites/Web.svg",
          "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"170\" height=\"96.5\" "
          "viewBox=\"0 0 170 96.5\"><rect width=\"300\" height=\"300\"/></svg>\n");
    // A PNG signature and the start of its IHDR chunk: 640 x 2 pixels.
    Write(root / "Sprites/Strip.png",
          std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x02\x80\0\0\0\x02", 24));
    Write(root / "Sprites/NoSize.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"></svg>");
    Write(root / "Sprites/Broken.svg", "<svg width=\"10\" height=\"10\"");
    Resources::SetRoot(root);

    const auto web = Resources::SpritePixelSize("Sprites/Web");
    ASSERT_TRUE(web.has_value());
    EXPECT_FLOAT_EQ(web->first, 170.0f); // the root's own size, not a child's
    EXPECT_FLOAT_EQ(web->second, 96.5f);
    const auto strip = Resources::SpritePixelSize("Sprites/Strip");
    ASSERT_TRUE(strip.has_value());
    EXPECT_FLOAT_EQ(strip->first, 640.0f);
    EXPECT_FLOAT_EQ(strip->second, 2.0f);
    EXPECT_FALSE(Resources::SpritePixelSize("Sprites/NoSize").has_value());
    EXPECT_FALSE(Resources::SpritePixelSize("Sprites/Broken").has_value());
    EXPECT_FALSE(Resources::SpritePixelSize("Sprites/Missing").has_value());
    Resources::SetRoot({});
}
} // namespace
