// The shipped pictures load with Qt and have the sizes the windows lay out with.
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Opens the shipped PNG files with QImage and checks them against sizes, names and totals written
// into the tests. The three tests are independent and share only the root folder and the loader;
// the last one pairs the lines of each keys.txt with numbered pictures.
const fs::path kPictures = fs::path(PARVELA_SHIPPED_DATA) / "Pictures";

// QImage reports a missing or undecodable file as a null image and does not throw, so callers have
// to test isNull().
QImage Load(const fs::path& p) { return QImage(QString::fromStdString(p.string())); }

}  // namespace

TEST(Pictures, EveryPictureLoads) {
    int count = 0;
    for (const auto& e : fs::recursive_directory_iterator(kPictures)) {
        if (e.path().extension() != ".png") continue;
        ++count;
        EXPECT_FALSE(Load(e.path()).isNull()) << e.path();
    }
    // Without a lower bound, an almost empty folder would pass the loop above.
    EXPECT_GT(count, 1000);
    // The size limit covers files of every type, keys.txt included, and is 2097152 bytes.
    size_t bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(kPictures))
        if (e.is_regular_file()) bytes += e.file_size();
    EXPECT_LT(bytes, 2u * 1024 * 1024);
}

TEST(Pictures, SizesTheWindowsExpect) {
    struct Case {
        const char* file;
        int w, h;
    };
    const Case cases[] = {
        {"Terminali/1.png", 209, 161},        {"Terminali/51.png", 209, 161},
        {"Cursori/Zoom.png", 32, 32},         {"Cursori/Tachi_2.png", 32, 32},
        {"Toolbar/Data&Ora.png", 20, 20},     {"Toolbar/allineaDx.png", 20, 20},
        {"Led/On0.png", 10, 10},              {"Led/Off3.png", 11, 10},
        {"Font/Standard.png", 1280, 7},       {"Font/Codici128.png", 160, 7},
        {"Font/1/87.png", 21, 19},            {"Font/8/0.png", 9, 19},  // widths in half pixels, line height
        {"Font/1/147.png", 14, 19},           {"Font/7/35.png", 21, 22},
        {"Tasti/ilsHOZ/33.png", 79, 79},      {"Tasti/ilsHOZ/36.png", 99, 47},
        {"Tasti/ilsQO683P_1/08.png", 126, 52}, {"Tasti/ilsFunz/00.png", 38, 46},
    };
    for (const auto& c : cases) {
        const QImage img = Load(kPictures / c.file);
        // A null image has width and height 0, so the test stops here and names the file before
        // the size checks can mislead.
        ASSERT_FALSE(img.isNull()) << c.file;
        EXPECT_EQ(img.width(), c.w) << c.file;
        EXPECT_EQ(img.height(), c.h) << c.file;
    }
    for (int n = 1; n <= 51; ++n) EXPECT_TRUE(fs::exists(kPictures / "Terminali" / (std::to_string(n) + ".png"))) << n;
}

// keys.txt names the pictures of each key list in order: one line per picture, no gaps.
TEST(Pictures, KeyListsNameEveryPicture) {
    int total = 0;
    for (const auto& dir : fs::directory_iterator(kPictures / "Tasti")) {
        std::ifstream in(dir.path() / "keys.txt");
        std::vector<std::string> keys;
        // A blank line counts as a key too and would need its own picture.
        for (std::string line; std::getline(in, line);) keys.push_back(line);
        ASSERT_FALSE(keys.empty()) << dir.path();
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string name = (i < 10 ? "0" : "") + std::to_string(i) + ".png";
            EXPECT_TRUE(fs::exists(dir.path() / name)) << dir.path() << " " << keys[i];
        }
        EXPECT_FALSE(fs::exists(dir.path() / (std::to_string(keys.size()) + ".png")));
        total += static_cast<int>(keys.size());
    }
    EXPECT_EQ(total, 369);
}
