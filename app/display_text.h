// Bytes as the window shows them: the reference data is UTF-8, and a text
// made of lines may break them with CR, LF or CR LF.
#pragma once

#include <QString>

#include <string_view>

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

}  // namespace velmoran
