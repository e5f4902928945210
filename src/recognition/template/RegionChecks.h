#pragma once
#include <QString>
#include <QStringList>

// What a field read from a taught region can hold, and the doubts its reading raises.

enum class RegionFieldClass {
    Digits,  // register numbers, serial numbers, the identity number
    Name,    // names of people and places
    Other,
};

RegionFieldClass RegionFieldClassOf(const QString &field);

// The text without the words at its ends that hold neither a letter nor a digit: specks and
// card marks read as "©", "“" or "|". `dropped` tells whether any went.
QString WithoutStrayMarks(const QString &text, bool *dropped);

// True when a value of the class is doubtful as read: digits with anything else in them, a
// name with characters no name holds.
bool RegionValueDoubtful(RegionFieldClass c, const QString &value);

// A name read with a piece of one or two letters at its start or end ("UL EMİNE"): a label's
// or a neighbour's letters caught by the region, or a name broken apart.
bool RegionNameHasPieces(const QString &value);

// `text` with the marks the page's own reading (`pageWords`, the words of the whole page read
// over the region) gives a word the region read without any: a region cut tight on a line
// loses the cedilla of Ş or Ç (ŞENOL read as SENOL). The letters must be the same; a dot on an
// I counts as no mark.
QString WithPageMarks(const QString &text, const QStringList &pageWords);
