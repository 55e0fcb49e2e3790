/*
 * Copies one file in 64 KB chunks behind a progress window and reports the outcome to the caller.
 * A target that exists is replaced only after a Yes, and both files are open before the progress
 * window is made. A failure during the copying itself removes the partly written target.
 */
#include "products/file_copy.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "store/progress.h"

namespace {

constexpr uint32_t kChunk = 64 * 1024;

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CFileCopyResult CopyFileWithProgress(const std::string& source, const std::string& target, CWnd* parent) {
    // A picture chosen from the picture folder itself is there already; opening it as the
    // target would empty it.
    if (source == target) return CFileCopyResult::Copied;
    if (FileExists(target)) {
        const std::string question = "The picture folder already holds a file named " + NameOf(target) +
                                     ".\n\nWould you like to replace it with the chosen file?";
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return CFileCopyResult::Declined;
    }
    CFile in;
    if (!in.Open(source, CFile::modeRead | CFile::shareDenyWrite)) return CFileCopyResult::Failed;
    CFile out;
    if (!out.Open(target, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) return CFileCopyResult::Failed;

    const int64_t length = in.GetLength();
    std::unique_ptr<CProgress> progress = NewProgress(parent);
    // One step per chunk plus one for a last short chunk: 200,000 bytes give 3 + 1 = 4 steps.
    const int32_t range = static_cast<int32_t>(std::min<int64_t>(length / kChunk + 1, INT32_MAX));
    progress->Start(range, 0, "Copying " + NameOf(source));
    std::vector<char> buffer(kChunk);
    int32_t step = 0;
    bool ok = true;
    for (;;) {
        const uint32_t got = in.Read(buffer.data(), kChunk);
        if (got == 0) break;
        if (!out.Write(buffer.data(), got)) {
            ok = false;
            break;
        }
        // Capped, because a source that grows while it is read would take more steps than were
        // counted.
        progress->SetPos(std::min(++step, range), 0);
    }
    // A read of 0 bytes ends the loop, so LastCause tells a failed read from the end of the file.
    ok = ok && in.LastCause() == 0 && out.Flush();
    progress.reset();
    in.Close();
    out.Close();
    if (!ok) {
        RemoveFile(target);
        return CFileCopyResult::Failed;
    }
    return CFileCopyResult::Copied;
}
