/*
 * Checks a picture record against the frame file format and collects one message for each rule it
 * breaks, so an empty list means the record conforms. After 8 leading bytes come the bitmap
 * headers, compared field by field with expected values. Next comes a colour table of 256 entries,
 * whose first 16 must equal standardColours, then run-length codes walked row by row.
 * varyingColourEntries returns entries 16 to 255 as a string, so records can be compared on that
 * part alone.
 */
#include "tests/RecordFormat.h"

#include <sstream>

const std::array<platform::Rgb, 16> standardColours{{{0, 0, 0},
                                                     {128, 0, 0},
                                                     {0, 128, 0},
                                                     {128, 128, 0},
                                                     {0, 0, 128},
                                                     {128, 0, 128},
                                                     {0, 128, 128},
                                                     {128, 128, 128},
                                                     {192, 192, 192},
                                                     {255, 0, 0},
                                                     {0, 255, 0},
                                                     {255, 255, 0},
                                                     {0, 0, 255},
                                                     {255, 0, 255},
                                                     {0, 255, 255},
                                                     {255, 255, 255}}};

namespace {

// The colour table follows the 8 leading bytes and 54 bytes of headers. Pixel codes start after
// 1078 bytes of headers and table, which is 54 + 256 × 4.
constexpr std::size_t paletteStart = 8 + 54;
constexpr std::size_t pixelStart = 8 + 1078;
constexpr int width = 949, height = 548;

struct Field {
    const char* name;
    std::size_t offset;  // in the record
    int size;
    std::int64_t expected;
};

// Fields are little-endian: the highest byte is read first and shifted up, so bytes 01 02 read as
// 0x0201.
std::int64_t readField(std::span<const std::uint8_t> record, const Field& field) {
    std::uint32_t value = 0;
    for (int i = field.size - 1; i >= 0; --i) value = value << 8 | record[field.offset + i];
    return value;
}

std::vector<Field> headerFields(std::size_t recordSize) {
    // Both length fields count everything but the 8 leading bytes; the image size also leaves out
    // the 1078 bytes of headers and table.
    const auto fileSize = std::int64_t(recordSize) - 8;
    return {{"tag", 0, 4, 0x0000746C},        {"length", 4, 4, fileSize},
            {"signature", 8, 2, 0x4D42},       {"file size", 10, 4, fileSize},
            {"reserved", 14, 4, 0},            {"pixel data offset", 18, 4, 1078},
            {"header size", 22, 4, 40},        {"width", 26, 4, width},
            {"height", 30, 4, height},         {"planes", 34, 2, 1},
            {"bits per pixel", 36, 2, 8},      {"compression", 38, 4, 1},
            {"image size", 42, 4, fileSize - 1078}, {"horizontal resolution", 46, 4, 0},
            {"vertical resolution", 50, 4, 0}, {"colours used", 54, 4, 256},
            {"important colours", 58, 4, 0}};
}

class Violations {
public:
    template <typename... Parts>
    void add(const Parts&... parts) {
        std::ostringstream text;
        (text << ... << parts);
        list.push_back(text.str());
    }
    std::vector<std::string> list;
};

void checkHeaders(std::span<const std::uint8_t> record, Violations& found) {
    for (const Field& field : headerFields(record.size())) {
        const std::int64_t value = readField(record, field);
        if (value != field.expected) found.add(field.name, " is ", value, ", expected ", field.expected);
    }
}

void checkColourTable(std::span<const std::uint8_t> record, Violations& found) {
    for (std::size_t entry = 0; entry < 256; ++entry) {
        // Each entry is four bytes, blue, green, red and then zero, so it is reordered to red,
        // green, blue before comparison.
        const std::uint8_t* bgr0 = &record[paletteStart + 4 * entry];
        if (bgr0[3] != 0) found.add("colour ", entry, " has fourth byte ", int{bgr0[3]});
        if (entry < standardColours.size() && platform::Rgb{bgr0[2], bgr0[1], bgr0[0]} != standardColours[entry])
            found.add("colour ", entry, " is not the standard one");
    }
}

// Walks the codes row by row: encoded runs, absolute runs of an even 4..14 pixels, an end-of-line after
// every full row but the last, and the end-of-bitmap code after the last, ending the record.
void checkCodes(std::span<const std::uint8_t> record, Violations& found) {
    int row = 0, x = 0;
    // Each code is two bytes, a count and a value; the walk stops when fewer than two bytes
    // remain.
    for (std::size_t at = pixelStart; at + 2 <= record.size(); at += 2) {
        const int count = record[at], value = record[at + 1];
        if (count > 0) {
            // A non-zero count repeats one colour that many times, so it adds count pixels to the
            // row.
            x += count;
        } else if (value == 0 || value == 1) {
            if (x != width) found.add("row ", row, " holds ", x, " pixels");
            // An end-of-line must follow every row but the last and an end-of-bitmap the last one,
            // each only once the row holds exactly width pixels.
            if ((value == 1) != (row == height - 1)) found.add("row ", row, " ends with code 00 ", value);
            if (value == 1 && at + 2 != record.size()) found.add("end-of-bitmap at ", at, " is not last");
            if (value == 1) return;
            ++row;
            x = 0;
        } else if (value == 2) {
            return found.add("delta code at ", at);
        } else {
            if (value < 4 || value > 14 || value % 2) found.add("absolute run of ", value, " at ", at);
            x += value;
            // The run's pixel bytes follow the code. Skipping value bytes here, plus the loop's 2,
            // moves past them, and the even run length keeps codes on even offsets.
            at += value;
        }
    }
    // Reached only when the codes run out before an end-of-bitmap.
    found.add("no end-of-bitmap code");
}

}  // namespace

std::vector<std::string> formatViolations(std::span<const std::uint8_t> record) {
    Violations found;
    // A record shorter than 1086 bytes cannot hold the headers and table, so the other checks,
    // which index into those bytes, are skipped.
    if (record.size() < pixelStart) {
        found.add("record of ", record.size(), " bytes has no room for its headers");
        return found.list;
    }
    checkHeaders(record, found);
    checkColourTable(record, found);
    checkCodes(record, found);
    return found.list;
}

std::string varyingColourEntries(std::span<const std::uint8_t> record) {
    // Skips the 16 standard entries (64 bytes) and copies the next 240 entries (960 bytes), ending
    // exactly where the pixel codes begin.
    const auto first = record.begin() + std::ptrdiff_t(paletteStart + 16 * 4);
    return {first, first + 240 * 4};
}
