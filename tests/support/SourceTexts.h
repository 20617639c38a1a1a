#pragma once

#include <QList>
#include <QString>

// The string literals of the app's sources, read as a compiler reads them: what is in
// comments is no literal, and C++ literals written one after another are one text.
struct SourceLiteral
{
    QString file;
    int line = 0;
    QString text;
};

namespace SourceTexts {
enum Language { Cpp, JavaScript }; // QML counts as JavaScript
QList<SourceLiteral> literals(const QString &code, Language language, const QString &file = {});
// Every literal of the .cpp, .h and .qml files under folder.
QList<SourceLiteral> literalsUnder(const QString &folder);
// Whether text holds a Chinese character or full-width punctuation.
bool hasChinese(const QString &text);
} // namespace SourceTexts
