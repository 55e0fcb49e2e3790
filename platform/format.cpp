/*
 * Formats text in the manner of printf from typed values instead of variable arguments. The
 * StrFormat functions wrap their arguments as Values, in the order the format uses them, and pass
 * them to Apply. Apply copies plain text, reads each specification into a Spec and takes the next
 * value for it; the kind of the value, not the conversion letter, picks Integer, Floating or plain
 * text. All three end in Pad, which brings the result to the field width.
 */
#include "platform/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace FormatDetail {
namespace {

struct Spec {
    bool Left = false, Plus = false, Space = false, Alt = false, Zero = false;
    int Width = 0;
    // -1 means no precision was given, which differs from 0: the value 0 prints as "0" with "%d"
    // but as nothing with "%.0d".
    int Precision = -1;
    int Short = 0;  // 1 for h, 2 for hh
    char Conversion = 0;
};

std::string Pad(std::string body, const Spec& s, bool numeric) {
    if (static_cast<int>(body.size()) >= s.Width) return body;
    size_t fill = static_cast<size_t>(s.Width) - body.size();
    // Tested before Zero, so '-' wins when both flags are given.
    if (s.Left) return body + std::string(fill, ' ');
    if (s.Zero && numeric) {
        size_t at = 0;
        if (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) at = 1;
        // Zeros go after the sign and the hex prefix: at width 6 "-42" becomes "-00042", and at
        // width 8 "0x1f" becomes "0x00001f".
        if (body.size() > at + 1 && body[at] == '0' && (body[at + 1] == 'x' || body[at + 1] == 'X')) at += 2;
        return body.insert(at, fill, '0');
    }
    return std::string(fill, ' ') + body;
}

std::string Integer(const Spec& s, int32_t value) {
    char buf[64];
    int64_t v = value;
    uint32_t u = static_cast<uint32_t>(value);
    // h and hh cut the value to 16 or 8 bits, for the signed and the unsigned conversions alike:
    // 70000 with h prints 4464, and -1 with hh prints -1 for d but 255 for u.
    if (s.Short == 1) {
        v = static_cast<int16_t>(value);
        u = static_cast<uint16_t>(value);
    } else if (s.Short == 2) {
        v = static_cast<signed char>(value);
        u = static_cast<unsigned char>(value);
    }
    std::string digits;
    bool negative = false;
    switch (s.Conversion) {
    case 'd': case 'i':
        // v has 64 bits, so even the lowest 32-bit value can be negated.
        negative = v < 0;
        digits = std::to_string(negative ? -v : v);
        break;
    case 'u': digits = std::to_string(u); break;
    case 'x': std::snprintf(buf, sizeof buf, "%x", u); digits = buf; break;
    case 'X': std::snprintf(buf, sizeof buf, "%X", u); digits = buf; break;
    case 'o': std::snprintf(buf, sizeof buf, "%o", u); digits = buf; break;
    // A character skips the precision and sign steps below and is padded with spaces only.
    case 'c': return Pad(std::string(1, static_cast<char>(value)), s, false);
    default: break;
    }
    if (s.Precision >= 0) {
        if (s.Precision == 0 && digits == "0") digits.clear();
        // Precision counts digits alone, since sign and prefix are added later: -42 with "%.5d"
        // gives "-00042".
        if (static_cast<int>(digits.size()) < s.Precision) digits.insert(0, static_cast<size_t>(s.Precision) - digits.size(), '0');
    }
    if (s.Alt && u != 0 && (s.Conversion == 'x' || s.Conversion == 'X')) digits.insert(0, s.Conversion == 'x' ? "0x" : "0X");
    // Octal gets a zero only if the precision has not already put one in front: 8 gives "010". A 0
    // emptied by precision 0 becomes "0" again.
    if (s.Alt && s.Conversion == 'o' && (digits.empty() || digits[0] != '0')) digits.insert(0, "0");
    std::string sign = negative ? "-" : (s.Conversion == 'd' || s.Conversion == 'i') ? (s.Plus ? "+" : s.Space ? " " : "") : "";
    Spec pad = s;
    // A given precision cancels the zero flag: 5 with "%08.3d" is "005" after five spaces.
    if (s.Precision >= 0) pad.Zero = false;
    return Pad(sign + digits, pad, true);
}

std::string Floating(const Spec& s, double value) {
    int precision = s.Precision < 0 ? 6 : s.Precision;
    char buf[1024];  // the widest: 309 whole digits, the point and 400 decimals
    std::chars_format how = std::chars_format::fixed;
    char c = s.Conversion;
    if (c == 'e' || c == 'E') how = std::chars_format::scientific;
    if (c == 'g' || c == 'G') how = std::chars_format::general;
    // For g the precision counts significant digits, of which there is at least one.
    if ((c == 'g' || c == 'G') && precision == 0) precision = 1;
    // signbit also sees the sign of negative zero, which a comparison with 0 would miss: -0.0 with
    // "%.1f" prints "-0.0".
    bool negative = std::signbit(value);
    double magnitude = negative ? -value : value;
    std::string body;
    if (std::isnan(value)) {
        body = (c >= 'A' && c <= 'Z') ? "NAN" : "nan";
    } else if (std::isinf(value)) {
        body = (c >= 'A' && c <= 'Z') ? "INF" : "inf";
    } else {
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude, how, precision);
        body.assign(buf, r.ptr);
        if (how == std::chars_format::scientific || how == std::chars_format::general) {
            // printf writes at least two exponent digits.
            size_t e = body.find('e');
            if (e != std::string::npos) {
                // Skips the 'e' and the exponent's sign, so that only its digits are counted:
                // "1e+5" would become "1e+05".
                size_t digits = e + 2;
                if (body.size() - digits < 2) body.insert(digits, "0");
            }
        }
        if (c == 'E' || c == 'G')
            for (char& ch : body) ch = static_cast<char>(ch == 'e' ? 'E' : ch);
    }
    std::string sign = negative && !(std::isnan(value)) ? "-" : s.Plus ? "+" : s.Space ? " " : "";
    // Infinity and NaN are not numeric for Pad, so "%06f" fills them with spaces, not zeros.
    return Pad(sign + body, s, std::isfinite(value));
}

}  // namespace

std::string Apply(const char* format, const Value* values, size_t count) {
    std::string out;
    size_t used = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            continue;
        }
        Spec s;
        for (;; ++p) {
            if (*p == '-') s.Left = true;
            else if (*p == '+') s.Plus = true;
            else if (*p == ' ') s.Space = true;
            else if (*p == '#') s.Alt = true;
            else if (*p == '0') s.Zero = true;
            else break;
        }
        while (*p >= '0' && *p <= '9') s.Width = std::min(s.Width * 10 + (*p++ - '0'), 4096);
        // A point without digits means precision 0. Width and precision are capped at each digit,
        // so a long run of digits cannot overflow; the cap of 400 is also what the buffer in
        // Floating is sized for.
        if (*p == '.') {
            ++p;
            s.Precision = 0;
            while (*p >= '0' && *p <= '9') s.Precision = std::min(s.Precision * 10 + (*p++ - '0'), 400);
        }
        if (*p == 'h') {
            s.Short = 1;
            if (*++p == 'h') {
                s.Short = 2;
                ++p;
            }
        } else if (*p == 'l') {
            // l and ll are read but change nothing, as integers arrive here with 32 bits.
            if (*++p == 'l') ++p;
        }
        s.Conversion = *p;
        // Leaves the loop before its ++p could step past the terminator. When the values run out,
        // the rest of the format is dropped: "%d of %d" with the single value 5 gives "5 of ".
        if (!*p || used >= count) break;
        const Value& v = values[used++];
        switch (v.Kind) {
        case Arg::Int: out += Integer(s, v.Int); break;
        case Arg::Float: out += Floating(s, v.Float); break;
        case Arg::Str: {
            std::string text = v.Str ? *v.Str : std::string();
            // Precision cuts text by bytes: "%.3s" turns "abcdef" into "abc".
            if (s.Precision >= 0 && static_cast<size_t>(s.Precision) < text.size()) text.resize(static_cast<size_t>(s.Precision));
            out += Pad(text, s, false);
            break;
        }
        }
    }
    return out;
}

}  // namespace FormatDetail

using FormatDetail::Apply;
using FormatDetail::Arg;
using FormatDetail::Value;

namespace {
Value I(int32_t v) { return {Arg::Int, v, 0, nullptr}; }
Value F(double v) { return {Arg::Float, 0, v, nullptr}; }
// Keeps a pointer, not a copy: the string must outlive the call of Apply, as the by-value
// parameters of the functions below do.
Value S(const std::string& v) { return {Arg::Str, 0, 0, &v}; }
}  // namespace

std::string StrFormatStr(FmtS format, std::string value) {
    Value v[] = {S(value)};
    return Apply(format.Text, v, 1);
}
std::string StrFormatByte(FmtI format, uint8_t value) {
    Value v[] = {I(value)};
    return Apply(format.Text, v, 1);
}
// The sign is carried into 32 bits, so -1 with "%x" prints "ffffffff" unless the format says h;
// the same bits passed to StrFormatWord print "ffff".
std::string StrFormatShort(FmtI format, int16_t value) {
    Value v[] = {I(value)};
    return Apply(format.Text, v, 1);
}
std::string StrFormatWord(FmtI format, uint16_t value) {
    Value v[] = {I(value)};
    return Apply(format.Text, v, 1);
}
std::string StrFormatIntStr(FmtIS format, int32_t value, std::string text) {
    Value v[] = {I(value), S(text)};
    return Apply(format.Text, v, 2);
}
std::string StrFormatInt(FmtI format, int32_t value) {
    Value v[] = {I(value)};
    return Apply(format.Text, v, 1);
}
// Widening to double is exact and shows the float's own rounding: 0.1f with "%.9f" prints
// 0.100000001.
std::string StrFormatFloat(FmtF format, float value) {
    Value v[] = {F(static_cast<double>(value))};
    return Apply(format.Text, v, 1);
}
std::string StrFormatDouble(FmtF format, double value) {
    Value v[] = {F(value)};
    return Apply(format.Text, v, 1);
}
std::string StrFormatStrWord(FmtSI format, std::string text, uint16_t value) {
    Value v[] = {S(text), I(value)};
    return Apply(format.Text, v, 2);
}
std::string StrFormatStrByte(FmtSI format, std::string text, uint8_t value) {
    Value v[] = {S(text), I(value)};
    return Apply(format.Text, v, 2);
}
std::string StrFormatStrShort(FmtSI format, std::string text, int16_t value) {
    Value v[] = {S(text), I(value)};
    return Apply(format.Text, v, 2);
}
std::string StrFormatStrInt(FmtSI format, std::string text, int32_t value) {
    Value v[] = {S(text), I(value)};
    return Apply(format.Text, v, 2);
}
std::string StrFormatStrStr(FmtSS format, std::string first, std::string second) {
    Value v[] = {S(first), S(second)};
    return Apply(format.Text, v, 2);
}
std::string StrFormatStrStrStr(FmtSSS format, std::string first, std::string second, std::string third) {
    Value v[] = {S(first), S(second), S(third)};
    // The count must match the array, since Apply has no other bound on the values it reads.
    return Apply(format.Text, v, 3);
}
