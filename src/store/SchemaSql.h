#pragma once
#include "store/Dialect.h"
#include "store/KimlikSchema.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// The fixed SQL texts of the identity database, per dialect.
namespace SchemaSql {

// The SQL Server creation script, as the older installations ran it.
QString sqlServerCreationScript();
// Statements that create KIMLIK when it is missing (and leave it alone otherwise).
QStringList creationStatements(Dialect d);
// Type of a column added by the column repair.
QString repairType(Dialect d, const KimlikColumn &c);
// "ALTER TABLE [KIMLIK] ADD <name> <type>" (no brackets on PostgreSQL).
QString addColumnStatement(Dialect d, const QString &table, const KimlikColumn &c);

// One step of a one-time schema update. `addsColumn` names the column the step adds; the
// step is skipped when the table already has it.
struct UpdateStep {
    QString sql;
    QString addsColumn;
};
struct SchemaUpdate {
    QString key;  // "Veritabani Guncellemeleri Yapildi N" in section "Reserved"
    QVector<UpdateStep> steps;
    bool markOnlyOnSuccess = false;
};
QVector<SchemaUpdate> schemaUpdates(Dialect d);

// The date literal of the dialect; the value is cut to its date first.
QString sqlDateLiteral(Dialect d, const QDateTime &value);
// Text as a quoted SQL literal with inner quotes doubled (only for fixed texts in messages and
// tests; values reach statements as parameters).
QString quoted(const QString &text);

}  // namespace SchemaSql
