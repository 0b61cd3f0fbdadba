// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the script's UTF-8 std::string lines and the QString
// columns of the QtTest tables, so that failures print readable text.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace zyk::test {

inline std::vector<std::string> ToLines(const QStringList &list)
{
    std::vector<std::string> lines;
    for (const QString &s : list)
        lines.push_back(s.toStdString());
    return lines;
}

inline QStringList ToQt(const std::vector<std::string> &lines)
{
    QStringList list;
    for (const std::string &s : lines)
        list << QString::fromStdString(s);
    return list;
}

inline QString ToQt(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace zyk::test
