// Loading the embedded Persian translation and Qt's own.
#include "engine/ui/UiTranslation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMenu>

#include "engine/ui/RightToLeftMenuStyle.h"
#include "engine/ui/StandardMenuDirection.h"

namespace tarn::ui {

namespace {

// Where the build embeds the compiled translation (engine/ui/CMakeLists.txt).
constexpr char kEmbeddedFolder[] = ":/tarn/translations";

// The language of the locale's messages: on Linux the system locale's first user-interface
// language follows LANGUAGE and LC_MESSAGES, which may differ from its number formats.
bool readsPersian(const QLocale& locale) {
    const QStringList languages = locale.uiLanguages();
    const QLocale messages = languages.isEmpty() ? locale : QLocale(languages.front());
    return messages.language() == QLocale::Persian;
}

}  // namespace

UiTranslation::UiTranslation(const QLocale& locale) {
    if (!readsPersian(locale)) {
        return;
    }
    // Qt's Persian texts would turn the whole application right to left; the program's other
    // windows keep the layout they chose, and the engine's windows set their own direction.
    QGuiApplication::setLayoutDirection(QGuiApplication::layoutDirection());
    if (install(QStringLiteral("tarn_ui_fa"), QLatin1String(kEmbeddedFolder))) {
        // Optional: a system without Qt's translations keeps Qt's buttons in English.
        install(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (layoutDirection() == Qt::RightToLeft) {
        m_menuDirection = std::make_unique<StandardMenuDirection>();
        QCoreApplication::instance()->installEventFilter(m_menuDirection.get());
    }
}

UiTranslation::~UiTranslation() {
    for (const auto& translator : m_installed) {
        QCoreApplication::removeTranslator(translator.get());
    }
}

bool UiTranslation::install(const QString& fileName, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(fileName, folder) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return false;
    }
    m_installed.push_back(std::move(translator));
    return true;
}

Qt::LayoutDirection UiTranslation::layoutDirection() {
    // The translation names its own reading direction, as Qt's translations do.
    return tr("LTR", "the reading direction of this language: LTR or RTL") == QLatin1String("RTL")
               ? Qt::RightToLeft
               : Qt::LeftToRight;
}

QString UiTranslation::isolated(const QString& text) {
    if (layoutDirection() != Qt::RightToLeft) {
        return text;
    }
    return QChar(0x2068) + text + QChar(0x2069);
}

QString UiTranslation::sentence(const QString& text) {
    constexpr QChar kRightToLeftMark(0x200F);
    if (layoutDirection() != Qt::RightToLeft || text.startsWith(kRightToLeftMark)) {
        return text;
    }
    return kRightToLeftMark + text;
}

QMenu* UiTranslation::newMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    directMenu(*menu);
    return menu;
}

void UiTranslation::directMenu(QMenu& menu) {
    menu.setLayoutDirection(layoutDirection());
    if (layoutDirection() == Qt::RightToLeft &&
        dynamic_cast<const RightToLeftMenuStyle*>(menu.style()) == nullptr) {
        auto* style = new RightToLeftMenuStyle;
        style->setParent(&menu);
        menu.setStyle(style);
    }
}

}  // namespace tarn::ui
