/*
 * Converts between UTF-8, UTF-16 and wide text in which one wchar_t holds a whole code point. Each
 * conversion walks its input once and appends to a new string, and bad input never stops it: it
 * yields a replacement character or, for lone surrogates in UTF-16, passes through. No state is
 * kept between calls.
 */
#include "system/Utf.h"

namespace host {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// U+20AC, for instance, falls in the third range and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
    if (code > 0x10FFFF || isSurrogate(code)) code = kReplacement;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// Decodes one UTF-8 sequence at `i` and moves past it; a malformed one counts as one replaced byte.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t code = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        // least is the smallest code that needs this length; it exposes overlong forms such as C0
        // 80, which would decode to 0.
        extra = 1, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, least = 0x10000;
    } else {
        // A continuation byte without a lead, or a lead of F8 and above.
        return kReplacement;
    }
    // Only j advances until the sequence proves whole, so after a failure decoding resumes right
    // behind the lead: E2 41 gives U+FFFD and then A.
    std::size_t j = i;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) return kReplacement;
        code = (code << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || isSurrogate(code)) return kReplacement;
    i = j;
    return code;
}

}  // namespace

std::string toUtf8(std::wstring_view text) {
    std::string out;
    for (const wchar_t character : text) appendUtf8(out, static_cast<char32_t>(character));
    return out;
}

std::wstring fromUtf8(std::string_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) out += static_cast<wchar_t>(decodeUtf8(text, i));
    return out;
}

std::u16string toUtf16(std::wstring_view text) {
    std::u16string out;
    for (const wchar_t character : text) {
        auto code = static_cast<char32_t>(character);
        // A lone surrogate lies below 0x10000 and passes unchanged.
        if (code > 0x10FFFF) code = kReplacement;
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // U+1F600 leaves F600, whose upper and lower ten bits give D83D DE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return out;
}

std::wstring fromUtf16(std::u16string_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high half counts as a pair only with a low half right after it; the bounds test comes
        // before that unit is read.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out += static_cast<wchar_t>(unit);
        }
    }
    return out;
}

}  // namespace host
