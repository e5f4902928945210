#pragma once
// An OCR engine that refuses to run: readers handed words already recognised must never
// call OCR themselves.
#include "acquisition/OcrEngine.h"

#include <gtest/gtest.h>

class NoOcrEngine : public OcrEngine {
public:
    bool isStarted() const override { return true; }
    void start() override {}
    OcrPageResult recognize(const QImage &, const OcrOptions &) override
    {
        ADD_FAILURE() << "these readers must not run OCR";
        return {};
    }
};
