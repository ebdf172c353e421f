// The only file that uses MuPDF: opening files, reading the characters of
// each page and collecting them into text blocks. The blocks become text
// elements in BlockProcessor.cpp.
#include "PDFExtractor.h"

#include "PasswordPrompt.h"
#include "Trace.h"

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// --- Errors -----------------------------------------------------------------

EPDFError::EPDFError(const QString& fileName, const QString& message)
    : std::runtime_error(message.toStdString()), FFileName(fileName)
{
}

namespace {

QString Quoted(const QString& fileName) { return QStringLiteral("\"%1\"").arg(fileName); }

QString PasswordMessage(const QString& fileName, EPDFPasswordError::TReason reason)
{
    if (reason == EPDFPasswordError::WrongPassword)
        return QStringLiteral("The password for the file %1 is wrong.").arg(Quoted(fileName));
    return QStringLiteral("The file %1 is protected by a password, and no password was given.")
        .arg(Quoted(fileName));
}

}  // namespace

EPDFPasswordError::EPDFPasswordError(const QString& fileName, TReason reason)
    : EPDFError(fileName, PasswordMessage(fileName, reason)), FReason(reason)
{
}

// --- MuPDF boundary -----------------------------------------------------------
//
// MuPDF reports errors with fz_try/fz_catch, which unwind with longjmp. Every
// MuPDF call that may fail runs alone inside Guarded(): no C++ object with a
// destructor lives inside the guarded region, and a failure becomes a C++
// exception only after the region has been left.

namespace {

struct TMuFailure {
    QString Message;
};

// Runs one MuPDF call; false when it failed. Only the parameters, which are
// not changed inside the guarded region, are read after a longjmp.
template <typename F>
bool TryCall(fz_context* ctx, F& call)
{
    fz_try(ctx) { call(); }
    fz_catch(ctx) { return false; }
    return true;
}

// Runs one MuPDF call and returns its result; a failure becomes TMuFailure.
template <typename F>
auto Guarded(fz_context* ctx, F call) -> decltype(call())
{
    using R = decltype(call());
    if constexpr (std::is_void_v<R>) {
        if (!TryCall(ctx, call))
            throw TMuFailure{QString::fromUtf8(fz_caught_message(ctx))};
    } else {
        R result{};
        R* out = &result;
        auto store = [&call, out] { *out = call(); };
        if (!TryCall(ctx, store))
            throw TMuFailure{QString::fromUtf8(fz_caught_message(ctx))};
        return result;
    }
}

// Errors and warnings MuPDF reported, also of faults it recovered from. The
// messages go with the next page handed over, for the trace (the reading may
// run on a thread of its own; the trace is written where the pages are read).
struct TMuLog {
    int Errors = 0;
    int Warnings = 0;
    QString FirstMessage;
    QStringList Notes;
};

// MuPDF's own messages go to the trace instead of the terminal. Called from
// inside MuPDF: must not throw.
void MuError(void* user, const char* message)
{
    try {
        auto* log = static_cast<TMuLog*>(user);
        if (log->Errors++ == 0)
            log->FirstMessage = QString::fromUtf8(message);
        if (TraceEnabled())
            log->Notes << QStringLiteral("mupdf: error: ") + QString::fromUtf8(message);
    } catch (...) {
    }
}

void MuWarning(void* user, const char* message)
{
    try {
        auto* log = static_cast<TMuLog*>(user);
        if (log->Errors == 0 && log->Warnings == 0)
            log->FirstMessage = QString::fromUtf8(message);
        ++log->Warnings;
        if (TraceEnabled())
            log->Notes << QStringLiteral("mupdf: ") + QString::fromUtf8(message);
    } catch (...) {
    }
}

class TMuContext {
public:
    TMuContext()
    {
        FCtx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
        if (!FCtx)
            throw std::bad_alloc();
        fz_set_error_callback(FCtx, MuError, &FLog);
        fz_set_warning_callback(FCtx, MuWarning, &FLog);
    }
    ~TMuContext() { fz_drop_context(FCtx); }
    TMuContext(const TMuContext&) = delete;
    TMuContext& operator=(const TMuContext&) = delete;
    fz_context* get() const { return FCtx; }
    TMuLog& Log() { return FLog; }

private:
    fz_context* FCtx = nullptr;
    TMuLog FLog;
};

// Owns one reference of a MuPDF object and drops it on every path.
template <typename T, void (*Drop)(fz_context*, T*)>
class TMuHandle {
public:
    explicit TMuHandle(fz_context* ctx, T* p = nullptr) : FCtx(ctx), FPtr(p) {}
    ~TMuHandle() { Drop(FCtx, FPtr); }
    TMuHandle(const TMuHandle&) = delete;
    TMuHandle& operator=(const TMuHandle&) = delete;
    T* get() const { return FPtr; }

private:
    fz_context* FCtx;
    T* FPtr;
};

using TMuStream = TMuHandle<fz_stream, fz_drop_stream>;
using TMuDocument = TMuHandle<fz_document, fz_drop_document>;
using TMuPage = TMuHandle<fz_page, fz_drop_page>;
using TMuStextPage = TMuHandle<fz_stext_page, fz_drop_stext_page>;

// Overwrites a password copy when it goes out of scope.
struct TWipe {
    QByteArray& Bytes;
    ~TWipe() { Bytes.fill('\0'); }
};

void CheckFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        throw EPDFError(fileName, QStringLiteral("The file %1 does not exist.").arg(Quoted(fileName)));
    if (!info.isFile() || !info.isReadable())
        throw EPDFError(fileName, QStringLiteral("The file %1 cannot be read.").arg(Quoted(fileName)));
}

fz_document* OpenDocument(fz_context* ctx, const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    try {
        Guarded(ctx, [&] { fz_register_document_handlers(ctx); });
        TMuStream file(ctx, Guarded(ctx, [&] { return fz_open_file(ctx, path.constData()); }));
        // Opened as PDF whatever the file's extension says.
        return Guarded(ctx, [&] { return fz_open_document_with_stream(ctx, "application/pdf", file.get()); });
    } catch (const TMuFailure& failure) {
        throw EPDFError(fileName, QStringLiteral("The file %1 is not a PDF file or is damaged (%2).")
                                      .arg(Quoted(fileName), failure.Message));
    }
}

bool WasRepaired(fz_context* ctx, fz_document* doc)
{
    pdf_document* pdf = pdf_specifics(ctx, doc);
    return pdf && pdf_was_repaired(ctx, pdf);
}

void Unlock(fz_context* ctx, fz_document* doc, const QString& fileName, IPasswordPrompt* prompt)
{
    if (!Guarded(ctx, [&] { return fz_needs_password(ctx, doc); }))
        return;
    std::optional<QString> password = prompt ? prompt->AskPassword(fileName) : std::nullopt;
    if (!password)
        throw EPDFPasswordError(fileName, EPDFPasswordError::NoPassword);
    QByteArray utf8 = password->toUtf8();
    TWipe wipe{utf8};
    password->fill(QChar(0));
    if (!Guarded(ctx, [&] { return fz_authenticate_password(ctx, doc, utf8.constData()); }))
        throw EPDFPasswordError(fileName, EPDFPasswordError::WrongPassword);
}

// --- From characters to text blocks -----------------------------------------
//
// MuPDF hands out characters with their baseline origin, size, colour and a
// quad spanning the font's whole ascender and descender. A block is a run of
// characters on one baseline in one direction and colour. Its vertical extent
// is the em box (0.2 of the size below the baseline, 0.8 above), so a block is
// as tall as its font size: the quads are about 1.4 times taller and would make
// neighbouring rows of small print overlap.

constexpr float EmBelow = 0.2f;
constexpr float EmAbove = 0.8f;
// Along the baseline, in ems of the larger font size: a gap wider than
// WordGap without a space character reads as a space between words; a gap
// wider than ColumnGap starts a new block. Ordinary spaces measure between a
// quarter and three fifths of an em (Times, Helvetica, Courier), so one or two
// of them stay inside a block while a column gap splits it.
constexpr float WordGap = 0.2f;
constexpr float ColumnGap = 0.8f;
// After a space character, the pen normally stands where the next word
// starts (a stretched space covers the gap). A further jump of more than this
// many ems beyond both the last letter and the space is a column gap: the
// file placed the next text on its own.
constexpr float JumpAfterSpace = 0.35f;
// A character whose baseline is more than this many ems off the run's
// baseline (superscripts, the next row) starts a new block.
constexpr float BaselineTolerance = 0.2f;
// A step back along the baseline larger than this many ems starts a new block.
constexpr float BackStep = 0.5f;

float Dot(fz_point p, fz_point d) { return p.x * d.x + p.y * d.y; }

class TBlockCollector {
public:
    TBlockCollector(fz_rect bounds, bool quickUpright, std::vector<TTextBlock>& out)
        : FBounds(bounds), FQuickUpright(quickUpright), FOut(out)
    {
    }

    void AddLine(const fz_stext_line& line)
    {
        const fz_point dir = line.dir;
        const fz_point up{dir.y, -dir.x};   // MuPDF's y grows downwards
        for (const fz_stext_char* ch = line.first_char; ch; ch = ch->next)
            AddChar(*ch, dir, up);
    }

    void Finish() { Flush(); }

private:
    void AddChar(const fz_stext_char& ch, fz_point dir, fz_point up)
    {
        const float size = ch.size > 0 ? ch.size : 1.0f;
        const float base = Dot(ch.origin, up);
        const float start = std::min(Dot(ch.quad.ll, dir), Dot(ch.quad.ul, dir));
        const float end = std::max(Dot(ch.quad.lr, dir), Dot(ch.quad.ur, dir));
        const bool blank = ch.c <= ' ';

        bool sameRun = FActive && std::fabs(dir.x - FDir.x) < 0.01f && std::fabs(dir.y - FDir.y) < 0.01f;
        if (sameRun) {
            const float em = std::max(size, FSize);
            const float gap = start - FEnd;
            const bool jumpAfterSpace = !blank && FSpaceSeen && start - std::max(FEnd, FSpaceEnd) > JumpAfterSpace * em;
            // A space character belongs to the run on its baseline wherever
            // the file placed it (some files set it back over the last letter).
            sameRun = std::fabs(base - FBase) <= BaselineTolerance * em
                      && (blank || (gap >= -BackStep * em && gap <= ColumnGap * em && !jumpAfterSpace));
            if (sameRun && !blank && ch.color != FColor)
                sameRun = false;
            if (sameRun && !blank && gap > WordGap * em && (FText.empty() || FText.back() != u' '))
                FText.push_back(u' ');
        }
        if (blank) {
            // Spaces belong to the run they follow; elsewhere they mean nothing.
            if (sameRun) {
                FText.push_back(u' ');
                FSpaceEnd = FSpaceSeen ? std::max(FSpaceEnd, end) : end;
                FSpaceSeen = true;
            }
            return;
        }
        FSpaceSeen = false;
        if (!sameRun) {
            Flush();
            FActive = true;
            FDir = dir;
            FUp = up;
            FUpright = dir.x == 1.0f && dir.y == 0.0f;
            FBase = base;
            FColor = ch.color;
        }
        AppendCodePoint(ch.c);
        FEnd = end;
        FSize = size;
        // The em box corners of this character: along the baseline from start
        // to end, across it from below to above.
        const float lo = base - EmBelow * size;
        const float hi = base + EmAbove * size;
        // On an upright run a corner (along, across) lies at x = along and
        // y = -across: the same numbers as the general sums give (a zero may
        // differ in sign), so two opposite corners span the same box as the
        // four. Other numbers than finite ones go the general way.
        if (FQuickUpright && FUpright && std::isfinite(start) && std::isfinite(end) && std::isfinite(lo) &&
            std::isfinite(hi)) {
            Extend(start, -lo);
            Extend(end, -hi);
            return;
        }
        for (float along : {start, end})
            for (float across : {lo, hi})
                Extend(along * FDir.x + across * FUp.x, along * FDir.y + across * FUp.y);
    }

    void AppendCodePoint(int c)
    {
        if (c > 0xFFFF && c <= 0x10FFFF) {
            const auto cp = static_cast<char32_t>(c);
            FText.push_back(QChar::highSurrogate(cp));
            FText.push_back(QChar::lowSurrogate(cp));
        } else if (c >= 0 && c <= 0xFFFF) {
            FText.push_back(static_cast<char16_t>(c));
        } else {
            FText.push_back(QChar::ReplacementCharacter);
        }
    }

    void Extend(float x, float y)
    {
        if (!FHasBox) {
            FMinX = FMaxX = x;
            FMinY = FMaxY = y;
            FHasBox = true;
            return;
        }
        FMinX = std::min(FMinX, x);
        FMaxX = std::max(FMaxX, x);
        FMinY = std::min(FMinY, y);
        FMaxY = std::max(FMaxY, y);
    }

    // Hands the run over in PDF user space of the upright page: x from the
    // left edge, y upwards from the bottom edge.
    void Flush()
    {
        if (FActive && FHasBox) {
            TTextBlock block;
            block.Text = QString(reinterpret_cast<const QChar*>(FText.data()), static_cast<qsizetype>(FText.size()));
            const double left = FMinX - FBounds.x0, right = FMaxX - FBounds.x0;
            const double lower = FBounds.y1 - FMaxY, upper = FBounds.y1 - FMinY;
            const double xs[4] = {left, right, right, left};
            const double ys[4] = {lower, lower, upper, upper};
            for (int i = 0; i < 4; ++i) {
                block.X[i] = xs[i];
                block.Y[i] = ys[i];
            }
            block.Red = ((FColor >> 16) & 0xFF) / 255.0;
            block.Green = ((FColor >> 8) & 0xFF) / 255.0;
            block.Blue = (FColor & 0xFF) / 255.0;
            FOut.push_back(std::move(block));
        }
        FActive = false;
        FHasBox = false;
        FText.clear();   // keeps its capacity for the next run
    }

    fz_rect FBounds;
    bool FQuickUpright;
    std::vector<TTextBlock>& FOut;
    bool FActive = false;
    bool FHasBox = false;
    std::vector<char16_t> FText;
    fz_point FDir{1, 0}, FUp{0, -1};
    bool FUpright = true;   // FDir is (1, 0) and FUp (0, -1)
    float FBase = 0, FEnd = 0, FSize = 0;
    bool FSpaceSeen = false;   // space characters since the last letter of the run
    float FSpaceEnd = 0;       // and where the last of them ends
    int FColor = 0;
    float FMinX = 0, FMaxX = 0, FMinY = 0, FMaxY = 0;
};

void CollectBlocks(const fz_stext_page& text, fz_rect bounds, bool quickUpright, std::vector<TTextBlock>& out)
{
    TBlockCollector collector(bounds, quickUpright, out);
    for (const fz_stext_block* block = text.first_block; block; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT)
            continue;
        for (const fz_stext_line* line = block->u.t.first_line; line; line = line->next)
            collector.AddLine(*line);
    }
    collector.Finish();
}

}  // namespace

// --- TPDF2Extractor -----------------------------------------------------------

void TPDF2Extractor::ReadBlocks(const QString& fileName, IPasswordPrompt* prompt,
                                const std::function<void(TPageBlocks&)>& onPage, const TReadOptions& options)
{
    CheckFile(fileName);
    TMuContext context;
    fz_context* ctx = context.get();
    TMuDocument doc(ctx, OpenDocument(ctx, fileName));
    Unlock(ctx, doc.get(), fileName, prompt);

    int count = 0;
    try {
        count = Guarded(ctx, [&] { return fz_count_pages(ctx, doc.get()); });
    } catch (const TMuFailure& failure) {
        throw EPDFError(fileName, QStringLiteral("The file %1 is damaged: its pages cannot be found (%2).")
                                      .arg(Quoted(fileName), failure.Message));
    }

    // MuPDF adds no spaces of its own: word gaps are judged here.
    fz_stext_options stextOptions{};
    stextOptions.flags = FZ_STEXT_INHIBIT_SPACES;
    TMuLog& log = context.Log();
    for (int i = 0; i < count; ++i) {
        if (options.Cancel && options.Cancel->load())
            throw EReadCancelled();
        TPageBlocks blocks;
        blocks.Number = i + 1;
        blocks.PageCount = count;
        fz_flush_warnings(ctx);
        // The messages of opening the file go with the first page.
        blocks.Notes = std::exchange(log.Notes, {});
        log = TMuLog();
        std::optional<TMuPage> page;
        fz_rect bounds{};
        try {
            page.emplace(ctx, Guarded(ctx, [&] { return fz_load_page(ctx, doc.get(), i); }));
            bounds = Guarded(ctx, [&] { return fz_bound_page(ctx, page->get()); });
            blocks.Width = static_cast<double>(bounds.x1) - bounds.x0;
            blocks.Height = static_cast<double>(bounds.y1) - bounds.y0;
            TMuStextPage text(ctx, Guarded(ctx, [&] {
                                  return fz_new_stext_page_from_page(ctx, page->get(), &stextOptions);
                              }));
            CollectBlocks(*text.get(), bounds, options.QuickUprightCorners, blocks.Blocks);
        } catch (const TMuFailure& failure) {
            if (log.Errors == 0)
                log.FirstMessage = failure.Message;
            ++log.Errors;
        }
        fz_flush_warnings(ctx);   // repeated warnings are held back until flushed
        // MuPDF reads around many faults. When it had to rebuild the file's
        // structure and then still met faults on a page, content is missing:
        // the file is reported as damaged rather than read in part.
        const bool faults = log.Errors > 0 || log.Warnings > 0;
        blocks.Notes += std::exchange(log.Notes, {});
        if (faults && WasRepaired(ctx, doc.get())) {
            // The messages still reach the trace; the page does not count.
            blocks.Loaded = false;
            blocks.Blocks.clear();
            onPage(blocks);
            throw EPDFError(fileName, QStringLiteral("The file %1 is damaged: page %2 cannot be read completely (%3).")
                                          .arg(Quoted(fileName))
                                          .arg(i + 1)
                                          .arg(log.FirstMessage));
        }
        if (!page) {
            // A page that cannot be loaded is left out; only its notes come.
            blocks.Loaded = false;
            blocks.Notes << QStringLiteral("extract: p. %1 left out: %2").arg(i + 1).arg(log.FirstMessage);
        }
        page.reset();
        onPage(blocks);
    }
}
