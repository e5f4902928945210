#pragma once
#include <QStringList>
#include <memory>

struct ListingFilter;
struct StoreContext;

// Shared by the commands that work on stored records.
// Loads the settings as the program does at start; `ctx` points into `owner`.
void startStore(StoreContext *&ctx, std::unique_ptr<StoreContext> &owner);
// Opens the list with `id` as the window's record and makes it the current row.
void selectRecord(StoreContext &ctx, const QString &id, bool showDeleted);
// The list options (--from --to --deleted --untransferred --faulty --inside --left);
// false for an unknown word.
bool parseListFilter(QStringList args, ListingFilter &f);
