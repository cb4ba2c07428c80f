/*
 * Turns a model's name bytes into UTF-8 text. IsValidUtf8 checks that the bytes are well-formed
 * UTF-8. Latin1ToUtf8 re-encodes every byte as a Latin-1 code point. DecodeName picks between the
 * two.
 */
#include "search/TextDecoding.h"

namespace torsanel {

bool IsValidUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        // Lead bytes 0x80–0xC1 fall to the final else: continuation bytes cannot start a
        // character, and C0/C1 could only start overlong two-byte forms.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0; // no overlong forms
            else if (c == 0xED)
                high = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        // The length check comes first, so s[i + 1] is never read past the end. The second byte's
        // range is narrowed by the lead byte; later bytes only need the 10xxxxxx form.
        if (n - i < length || s[i + 1] < low || s[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            text += ch;
        } else {
            // Each byte 0x80–0xFF becomes two bytes, e.g. 0xE9 gives 0xC3 0xA9. That is why the
            // reserve doubles the size.
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

std::string DecodeName(std::string_view bytes) {
    // Valid UTF-8 is copied unchanged. Anything else takes the Latin-1 path, which accepts every
    // byte, so no input is rejected.
    return IsValidUtf8(bytes) ? std::string(bytes) : Latin1ToUtf8(bytes);
}

} // namespace torsanel
