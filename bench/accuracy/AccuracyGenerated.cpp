#include "AccuracyTruth.h"

QList<GeneratedDoc> GenerateDocuments(const QList<int> &, int) { return {}; }
