// Which logo files are handed to SDL's BMP loader: a sane header, a picture
// no larger than 4096 pixels each way, and a file no longer than such a
// picture needs. Tiny files that declare huge pictures made the loader
// allocate and clear gigabytes.
#include <gtest/gtest.h>

#include "app/app.h"
#include "ui/assets.h"

#include <stdint.h>

#include <string>
#include <vector>

namespace {

enum { OS2 = 12, WINDOWS = 40, V5 = 124 };

struct BmpHeader {
    uint32_t infoSize;
    int64_t width, height; // as stored: 16 bits for OS/2, 32 otherwise
    uint32_t bits;
    uint32_t compression;
};

void put16(std::vector<unsigned char> &b, size_t at, uint32_t v)
{
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}
void put32(std::vector<unsigned char> &b, size_t at, uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// A BMP file of `length` bytes (at least its headers) whose pixels start
// right after the headers.
std::vector<unsigned char> bmp(const BmpHeader &h, size_t length = 0)
{
    size_t pixelsAt = 14 + h.infoSize;
    std::vector<unsigned char> b(length > pixelsAt ? length : pixelsAt, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, (uint32_t)b.size());
    put32(b, 10, (uint32_t)pixelsAt);
    put32(b, 14, h.infoSize);
    if (h.infoSize == OS2) {
        put16(b, 18, (uint32_t)h.width);
        put16(b, 20, (uint32_t)h.height);
        put16(b, 22, 1);
        put16(b, 24, h.bits);
    } else {
        put32(b, 18, (uint32_t)h.width);
        put32(b, 22, (uint32_t)h.height);
        put16(b, 26, 1);
        put16(b, 28, h.bits);
        put32(b, 30, h.compression);
    }
    return b;
}

// Bytes a plain picture of that header needs after its headers.
size_t plainPixels(const BmpHeader &h)
{
    int64_t rows = h.height < 0 ? -h.height : h.height;
    return (size_t)(((h.width * h.bits + 31) / 32) * 4 * rows);
}

} // namespace

TEST(LogoFile, HeaderAndSizeDecideWhetherSdlSeesIt)
{
    struct Case {
        const char *name;
        BmpHeader header;
        size_t extra; // bytes beyond the headers; SIZE_MAX: exactly the plain picture
        bool accepted;
    };
    const size_t kPlain = SIZE_MAX;
    const Case cases[] = {
        // What the launcher was seen to choke on.
        {"60000 x 60000, 24 bits, 74 bytes", {WINDOWS, 60000, 60000, 24, 0}, 20, false},
        {"60000 x 60000, 32 bits", {WINDOWS, 60000, 60000, 32, 0}, 0, false},
        {"60000 x 60000, top-down", {WINDOWS, 60000, -60000, 24, 0}, 0, false},
        {"RLE8 60000 x 60000 that ends at once", {WINDOWS, 60000, 60000, 8, 1}, 1024 + 2, false},
        {"RLE4 60000 x 60000 that ends at once", {WINDOWS, 60000, 60000, 4, 2}, 64 + 2, false},
        {"OS/2 header, 65535 x 65535", {OS2, 65535, 65535, 24, 0}, 0, false},
        {"width 2^31 - 1", {WINDOWS, 2147483647, 1, 24, 0}, 0, false},
        {"height -2^31", {WINDOWS, 1, -2147483648LL, 24, 0}, 0, false},
        {"V5 header, 20000 x 20000", {V5, 20000, 20000, 32, 3}, 0, false},
        // The bound itself.
        {"4096 x 1", {WINDOWS, 4096, 1, 24, 0}, kPlain, true},
        {"4097 x 1", {WINDOWS, 4097, 1, 24, 0}, kPlain, false},
        {"1 x 4096, top-down", {WINDOWS, 1, -4096, 32, 0}, kPlain, true},
        {"1 x 4097", {WINDOWS, 1, 4097, 32, 0}, kPlain, false},
        {"OS/2 header, 300 x 100", {OS2, 300, 100, 24, 0}, kPlain, true},
        {"0 x 100", {WINDOWS, 0, 100, 24, 0}, 0, false},
        // The file's length against what the picture can need.
        {"pixels cut short", {WINDOWS, 200, 100, 24, 0}, 100, false},
        {"1 x 1 in a 10 MB file", {WINDOWS, 1, 1, 24, 0}, 10u << 20, false},
        {"1 x 1 followed by a colour profile", {V5, 1, 1, 32, 3}, 4 + 3000, true},
        {"RLE8 200 x 100", {WINDOWS, 200, 100, 8, 1}, 1024 + 500, true},
        {"RLE8 200 x 100 in a 10 MB file", {WINDOWS, 200, 100, 8, 1}, 10u << 20, false},
        // Formats SDL does not draw from a BMP.
        {"JPEG inside", {WINDOWS, 100, 100, 24, 4}, 5000, false},
        {"7 bits a pixel", {WINDOWS, 100, 100, 7, 0}, 10000, false},
        {"RLE8 with 24 bits", {WINDOWS, 100, 100, 24, 1}, 500, false},
        {"unknown header size", {20, 100, 100, 24, 0}, 30000, false},
    };
    for (const Case &c : cases) {
        size_t length = 14 + c.header.infoSize + (c.extra == kPlain ? plainPixels(c.header) : c.extra);
        std::vector<unsigned char> b = bmp(c.header, length);
        EXPECT_EQ(logoBmpAcceptable(b.data(), b.size()), c.accepted) << c.name;
    }
    // Too short for any header, and not a BMP at all.
    std::vector<unsigned char> b = bmp({WINDOWS, 10, 10, 24, 0}, 14 + 40 + 400);
    EXPECT_FALSE(logoBmpAcceptable(b.data(), 25));
    b[0] = 'P';
    EXPECT_FALSE(logoBmpAcceptable(b.data(), b.size()));
}

// The built-in logos are BMP files like any other, and pass the same check.
TEST(LogoFile, BuiltInLogosPass)
{
    EXPECT_TRUE(logoBmpAcceptable(kLogoBmp, kLogoBmpSize));
    EXPECT_TRUE(logoBmpAcceptable(kLogo2Bmp, kLogo2BmpSize));
    EXPECT_TRUE(logoBmpAcceptable(kLogo3Bmp, kLogo3BmpSize));
}
