/*
 * Keeps one shared description of scale bar codes: loads and saves it as a raw record, spells a
 * format out as an example and explains a scanned code. Loading, saving and checking work on the
 * global UpcFormat, while UpcExample takes the format it is given. Until LoadUpcFormat has run,
 * the struct's defaults apply.
 */
#include "print/upc_format.h"

#include <algorithm>

#include "platform/file.h"
#include "print/embedded_upc.h"
#include "store/localset.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

CUpcFormat UpcFormat;

bool LoadUpcFormat() {
    const std::string path = LocalSet.GetFileName("UPC Format");
    CFile file;
    int cause = LocalSet.OpenFile(file, path, OpenFlags::ReadShared);
    if (cause == FileCause::NotFound) {
        bool created = false;
        // The callback writes the format in memory to the new file; with created set, file and
        // memory already agree and no read is needed.
        cause = LocalSet.OpenOrCreate(
            file, path, OpenFlags::ReadWrite,
            [](CFile& made) { return made.Write(&UpcFormat, sizeof UpcFormat); }, &created);
        if (cause != 0) return false;
        if (created) return true;
        file.SeekToBegin();  // another register made it meanwhile: its format holds
    }
    if (cause != 0) return false;
    file.Read(&UpcFormat, sizeof UpcFormat);  // a shorter file fills only what it holds
    return true;
}

bool SaveUpcFormat() {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("UPC Format"), OpenFlags::Write) != 0) return false;
    return file.Write(&UpcFormat, sizeof UpcFormat);
}

const CUpcPreset kUpcPresets[6] = {
    {"UPC-A (2IIIIIVPPPPC)", 2, 5, 4, 0},   {"UPC-B (02IIIIIVPPPPC)", 1, 5, 4, 0},
    {"EAN-13 (02IIIIIVPPPPC)", 1, 5, 4, 0}, {"UPC-A (2IIIIIPPPPPC)", 2, 5, 5, 1},
    {"UPC-B (02IIIIIPPPPPC)", 1, 5, 5, 1},  {"EAN-13 (02IIIIIPPPPPC)", 1, 5, 5, 1},
};

// Prefix mode 2 with 5 and 4 digits and options 0 gives "2" + "IIIII" + "V" + "PPPP" + "C". The
// caps keep a digit count such as 200 from stretching the text.
std::string UpcExample(const CUpcFormat& format) {
    if (format.PrefixMode != 1 && format.PrefixMode != 2) return "Off";
    std::string example = std::string("Example: ") + (format.PrefixMode == 1 ? "02" : "2");
    example.append(std::min<size_t>(format.ItemDigits, 15), 'I');
    if (!(format.Options & 1)) example += 'V';
    if (format.ValueKind == 1) example.append(std::min<size_t>(format.ValueDigits, 15), 'W');
    else example.append(std::min<size_t>(format.ValueDigits, 13), 'P');
    return example + "C";
}

std::string UpcCheckAnswer(const std::string& code, bool& valid) {
    valid = IsUpcCheckDigitValid(code);
    if (!valid) return "Invalid UPC";
    std::string answer = "Valid UPC\n";
    // rfind with position 0 tests for a prefix: a code starting "02" passes mode 1 but fails mode
    // 2. Mode 0 counts as matching but is not decoded, so the answer ends at "Valid UPC".
    const bool prefixed = UpcFormat.PrefixMode == 1 ? code.rfind("02", 0) == 0
                        : UpcFormat.PrefixMode == 2 ? code.rfind("2", 0) == 0
                                                    : true;
    if (!prefixed) return answer + "Not selected format\n";
    std::string item;
    float value = 0;
    if (UpcFormat.PrefixMode != 0 && DecodeEmbeddedUpc(code, item, value)) {
        // A weight is a quantity, not money.
        const bool weight = UpcFormat.ValueKind == 1;
        answer += TermTable.Term(70) + ": " + item + "\n" + TermTable.Term(37) + " " +
                  (weight ? std::string("Weight") : TermTable.Term(26)) + " " +
                  (weight ? FormatNumber(value) : FormatMoney(value));
    }
    return answer;
}
