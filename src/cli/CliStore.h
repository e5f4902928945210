#pragma once
#include <QString>
#include <memory>

struct StoreContext;

// Commands that work on stored records load the settings as the program does at start (seed
// copy first, schema updates after) and open the record store.
std::unique_ptr<StoreContext> StartCliStore();

// Opens the list with `id` as the window's record and makes it the current row; EException
// when `id` is no number or no such record exists.
void SelectCliRecord(StoreContext &ctx, const QString &id, bool showDeleted);
