/*
 * Shortens a title by measuring ever shorter candidates, cut at grapheme boundaries, until one
 * fits the width.
 */
#include "text_fitting.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <vector>

namespace {

// The positions where each user-perceived character of `text` ends.
std::vector<qsizetype> characterEnds(const QString& text)
{
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0) {
        ends.push_back(finder.position());
    }
    return ends;
}

} // namespace

QString fittedTitle(const QString& title, const QFontMetricsF& metrics, qreal maxWidth, int maxCharacters)
{
    if (metrics.horizontalAdvance(title) <= maxWidth) {
        return title;
    }
    const QString ellipsis(QChar(0x2026));
    const std::vector<qsizetype> ends = characterEnds(title);
    // Each end is a length in UTF-16 units. An emoji stored as two units followed by "a" gives the
    // ends 2 and 3, so keeping one character takes two units and the pair is not split.
    for (auto kept = std::min<std::size_t>(ends.size(), static_cast<std::size_t>(maxCharacters)); kept > 0;
         --kept) {
        const QString candidate = title.left(ends[kept - 1]) + ellipsis;
        if (metrics.horizontalAdvance(candidate) <= maxWidth) {
            return candidate;
        }
    }
    return ellipsis;
}

QString TextFitting::fitted(const QString& title, const QFont& font, qreal maxWidth, int maxCharacters) const
{
    return fittedTitle(title, QFontMetricsF(font), maxWidth, maxCharacters);
}
