// Bytes as the window shows them: the reference data is UTF-8, and a text
// made of lines may break them with CR, LF or CR LF. And the looks the
// windows share: an answer that belongs to earlier choices, and a notice of
// reference data that is missing or wrong.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "ident/explain.h"

namespace velmoran {

inline QString fromBytes(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The lines of `bytes`, joined by LF: a break at the very end adds no empty
// line, as when lines are appended to a text field.
inline QString displayText(std::string_view bytes)
{
    QString text = fromBytes(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// `lines`, one under the other.
inline QString joinedLines(const std::vector<std::string>& lines)
{
    return fromBytes(joinedWith(lines, "\n"));
}

// A colour that still reads, but plainly steps back: `ink` taken two fifths
// of the way to `paper`, darker than a disabled text, as it is to be read.
inline QColor faded(const QColor& ink, const QColor& paper)
{
    const auto mix = [](int inkPart, int paperPart) { return (3 * inkPart + 2 * paperPart) / 5; };
    return QColor(mix(ink.red(), paper.red()), mix(ink.green(), paper.green()), mix(ink.blue(), paper.blue()));
}

// Grey text on the window's background, for an answer whose choices changed.
inline QPalette dimmed(const QPalette& normal)
{
    QPalette palette = normal;
    const QColor grey = faded(normal.color(QPalette::Text), normal.color(QPalette::Window));
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, grey);
        palette.setColor(group, QPalette::WindowText, grey);
        palette.setColor(group, QPalette::Base, normal.color(QPalette::Window));
    }
    return palette;
}

// The style sheet of a notice of missing or wrong reference data, for the
// widget named `objectName` only: its tooltips keep their own look.
inline QString noticeStyleSheet(const QString& objectName)
{
    return QLatin1Char('#') + objectName
           + QStringLiteral(" { background: #fff4d6; color: #4a3800; border: 1px solid #d9a400; padding: 3px 6px; }");
}

}  // namespace velmoran
