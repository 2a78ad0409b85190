// The engine's windows in Persian with the locale's Persian digits, for as long as it lives:
// the default locale and the Persian translation are put back after, also when a test stops
// half way.
#pragma once

#include <QLocale>

#include "engine/ui/UiTranslation.h"

namespace tarn::ui {

class PersianWindows {
public:
    PersianWindows() : m_translation(QLocale(QLocale::Persian, QLocale::Iran)) {
        QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    }
    ~PersianWindows() { QLocale::setDefault(m_before); }
    PersianWindows(const PersianWindows&) = delete;
    PersianWindows& operator=(const PersianWindows&) = delete;

private:
    QLocale m_before;
    UiTranslation m_translation;
};

}  // namespace tarn::ui
