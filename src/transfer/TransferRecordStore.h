#pragma once
#include <QList>
#include <QPair>
#include <QString>

class KimlikRow;
struct StoreContext;

// Key-sequence values of a stored record: every column in table order; the birth date as
// "dd.MM.yyyy", other dates as the record display shows them, empty for null.
QList<QPair<QString, QString>> SequenceValuesOfRow(const KimlikRow &row, const QString &dateSeparator);

// Counts a delivery on the current record of the listing: AKTARILDI + 1 (empty counts as 0),
// raised in the database itself so that two desks never lose a count. No current record:
// nothing. Throws DbError.
void CountTransferDelivery(StoreContext &store);
