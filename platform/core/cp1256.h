#pragma once
// The Arabic Windows code page (Windows-1256), in which the earlier programs
// kept their text and in which spreadsheets saved as CSV on Arabic Windows
// come. Our own table: the toolkit's converters do not all know this page.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace core {

// Every byte has a character in this page, so decoding never fails.
QString decodeCp1256(QByteArrayView bytes);
// Characters the page lacks become '?'.
QByteArray encodeCp1256(const QString& text);

}  // namespace core
