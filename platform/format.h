#pragma once
// Text-format functions, shared by every window, report and receipt and by the store below them.
//
// The format is always the program's own text, fixed where the call is written: it is checked
// against the values when the program is built, so a word that users can edit (a term, a
// name) can only ever be a value, never the format:
//     StrFormatStrInt("%s: %i", TermTable.Get(52), count)      // builds
//     StrFormatInt(TermTable.Get(52) + ": %i", count)          // does not build
#include <cstddef>
#include <cstdint>
#include <string>

namespace FormatDetail {
enum class Arg { Int, Float, Str };

// Checks the conversions of a format against the kinds of the values; a throw reached while
// the compiler evaluates this stops the build at the call whose format does not fit.
template <size_t N, Arg... As>
consteval void Check(const char (&text)[N]) {
    const Arg args[] = {As...};
    const size_t count = sizeof...(As);
    size_t used = 0;
    for (size_t i = 0; i + 1 < N; ++i) {
        if (text[i] != '%') continue;
        ++i;
        if (text[i] == '%') continue;
        while (text[i] == '-' || text[i] == '+' || text[i] == ' ' || text[i] == '#' || text[i] == '0') ++i;
        while (text[i] >= '0' && text[i] <= '9') ++i;
        if (text[i] == '.') {
            ++i;
            while (text[i] >= '0' && text[i] <= '9') ++i;
        }
        if (text[i] == 'h' || text[i] == 'l') {
            ++i;
            if (text[i] == 'h') ++i;
        }
        char c = text[i];
        Arg want = Arg::Int;
        if (c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'o' || c == 'c') want = Arg::Int;
        else if (c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G') want = Arg::Float;
        else if (c == 's') want = Arg::Str;
        else throw "the format has a conversion that the format functions do not know";
        if (used >= count) throw "the format has more conversions than values";
        if (args[used] != want) throw "a conversion of the format does not fit its value";
        ++used;
    }
    if (used != count) throw "the format has fewer conversions than values";
}

// A format written in the code, checked against the value kinds As... when the program is built.
template <Arg... As>
struct Format {
    const char* Text;
    template <size_t N>
    consteval Format(const char (&text)[N]) : Text(text) {
        Check<N, As...>(text);
    }
};

struct Value {
    Arg Kind;
    int32_t Int = 0;
    double Float = 0;
    const std::string* Str = nullptr;
};
// printf's rules for the conversions above, in the C locale whatever the process's locale.
std::string Apply(const char* format, const Value* values, size_t count);
}  // namespace FormatDetail

using FmtS = FormatDetail::Format<FormatDetail::Arg::Str>;
using FmtI = FormatDetail::Format<FormatDetail::Arg::Int>;
using FmtF = FormatDetail::Format<FormatDetail::Arg::Float>;
using FmtIS = FormatDetail::Format<FormatDetail::Arg::Int, FormatDetail::Arg::Str>;
using FmtSI = FormatDetail::Format<FormatDetail::Arg::Str, FormatDetail::Arg::Int>;
using FmtSS = FormatDetail::Format<FormatDetail::Arg::Str, FormatDetail::Arg::Str>;
using FmtSSS = FormatDetail::Format<FormatDetail::Arg::Str, FormatDetail::Arg::Str, FormatDetail::Arg::Str>;

// Each returns a new string; an 8-bit or unsigned 16-bit value is zero-extended, a signed
// 16-bit one sign-extended, a float widened to a double, as a variadic call widens them.
std::string StrFormatStr(FmtS format, std::string value);
std::string StrFormatByte(FmtI format, uint8_t value);
std::string StrFormatShort(FmtI format, int16_t value);
std::string StrFormatWord(FmtI format, uint16_t value);
std::string StrFormatIntStr(FmtIS format, int32_t value, std::string text);
std::string StrFormatInt(FmtI format, int32_t value);
std::string StrFormatFloat(FmtF format, float value);
std::string StrFormatDouble(FmtF format, double value);
std::string StrFormatStrWord(FmtSI format, std::string text, uint16_t value);
std::string StrFormatStrByte(FmtSI format, std::string text, uint8_t value);
std::string StrFormatStrShort(FmtSI format, std::string text, int16_t value);
std::string StrFormatStrInt(FmtSI format, std::string text, int32_t value);
std::string StrFormatStrStr(FmtSS format, std::string first, std::string second);
std::string StrFormatStrStrStr(FmtSSS format, std::string first, std::string second, std::string third);
