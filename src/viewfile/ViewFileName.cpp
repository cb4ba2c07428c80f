/*
 * Checks bytes for well-formed UTF-8 and, where they are not, re-encodes every byte as its Latin-1
 * character, so any model name becomes valid UTF-8 text.
 */
#include "viewfile/ViewFileName.h"

namespace torsanel {

namespace {

// The length of the well-formed sequence at text[i], or 0. The ranges of the second byte are those
// that rule out overlong forms, surrogates and values above U+10FFFF.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i);
    if (first < 0x80)
        return 1;
    std::size_t length = 0;
    // Continuation bytes lie in 80 to BF; only the second byte's range is narrowed, and only for
    // the leads E0, ED, F0 and F4.
    unsigned char low = 0x80, high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong form of U+0000, so E0 needs a second byte of A0 or more;
        // ED A0 would start a surrogate, so ED stops at 9F.
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is checked before any continuation byte is read, so a sequence cut off by the end
    // of the text fails without reading past it.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = i + 2; k < i + length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string ViewFileName(std::string_view bytes) {
    // Valid text comes back unchanged, so a UTF-8 name maps to itself.
    if (IsUtf8(bytes))
        return std::string(bytes);
    std::string text;
    // Each byte becomes at most two, so this reserve covers the worst case.
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            text += c;
        } else {
            // For example, byte E9 becomes C3 A9, the UTF-8 form of U+00E9.
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

} // namespace torsanel
