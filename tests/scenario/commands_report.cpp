// Scenario commands on the documents the program previews: how many, what the
// last one reads and in which order, whether it fits its paper, and its PDF.
#include <QDir>
#include <QFileInfo>

#include "report/paint.h"
#include "runner.h"

namespace scenario {
namespace {

// The document last previewed; fails when none was.
const report::Document& lastDocument(Call& c) {
    // The dereference below counts on fail not returning. The program and restart commands clear
    // the last document, so one from before them does not count.
    if (!c.r.preview.last) c.fail("no document was previewed");
    return *c.r.preview.last;
}

// An item matches as a whole, not in part. Only the item's text goes through normal, so the script
// writes its text in that normalized form already.
bool documentReads(Call& c, const QString& text) {
    for (const QString& t : lastDocument(c).allTexts())
        if (normal(t) == text) return true;
    return false;
}

Outcome expectPreviews(Call& c) {
    const int count = c.r.preview.count;
    if (count != c.args[0].toInt()) c.fail(QStringLiteral("%1 documents were previewed").arg(count));
    return c.done();
}

Outcome expectReportText(Call& c) {
    if (!documentReads(c, c.args[0])) c.fail("no item of the document reads " + quoted(c.args[0]));
    return c.done();
}

Outcome expectNoReportText(Call& c) {
    // With no document previewed this fails too, inside lastDocument, so a missing preview does
    // not pass for a missing text.
    if (documentReads(c, c.args[0])) c.fail("an item of the document reads " + quoted(c.args[0]));
    return c.done();
}

Outcome expectPages(Call& c) {
    const int pages = lastDocument(c).pageCount();
    if (pages != c.args[0].toInt()) c.fail(QStringLiteral("the document has %1 pages").arg(pages));
    return c.done();
}

Outcome expectReportSequence(Call& c) {
    // An empty list would pass with nothing checked, so at least one text is required.
    if (c.args.isEmpty()) c.fail("expect-report-sequence \"text\" ...");
    const QStringList texts = lastDocument(c).allTexts();
    // The position only moves forward, and other items may lie between the matches. With items A,
    // B, A, C the texts A, C pass: A stops at 0, C at 3. The texts C, B fail, because the search
    // for B starts after C.
    qsizetype at = 0;
    for (const QString& want : c.args) {
        while (at < texts.size() && normal(texts[at]) != want) ++at;
        if (at == texts.size()) c.fail("no item reads " + quoted(want) + " after the texts before it");
        // Stepping past the match makes a text given twice need two items.
        ++at;
    }
    return c.done();
}

Outcome expectReportFits(Call& c) {
    // Every fault found is reported in one failure, a line for each.
    const QStringList faults = lastDocument(c).fitFaults();
    if (!faults.isEmpty())
        c.fail("the document does not fit its paper:\n  " + faults.join(QStringLiteral("\n  ")));
    return c.done();
}

Outcome savePdf(Call& c) {
    const report::Document& document = lastDocument(c);
    const QString path = c.r.inFolder(c.args[0]);
    // The folders are made first, so the path may name a subfolder that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!report::writePdf(document, path)) c.fail("could not write " + path);
    return c.done();
}

const CommandDef kCommands[] = {
    {"expect-previews", 1, 1, kNoFlags, expectPreviews},
    {"expect-report-text", 1, 1, kNoFlags, expectReportText},
    {"expect-no-report-text", 1, 1, kNoFlags, expectNoReportText},
    {"expect-pages", 1, 1, kNoFlags, expectPages},
    {"expect-report-sequence", 0, kAnyCount, kNoFlags, expectReportSequence},
    {"expect-report-fits", 0, 0, kNoFlags, expectReportFits},
    {"save-pdf", 1, 1, kNoFlags, savePdf},
};

}  // namespace

CommandTable reportCommands() { return tableOf(kCommands); }

}  // namespace scenario
