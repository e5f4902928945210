#include "transfer/TransferDriver.h"
#include "transfer/web/WebFormDelivery.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "recognition/card/ChipCard.h"
#include "recognition/TextNormalise.h"
#include "store/KimlikRow.h"
#include "store/KimlikSchema.h"
#include "transfer/ControlPath.h"
#include "transfer/SendKeys.h"
#include "transfer/TransferValues.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>

namespace {


QString ini() { return AppHome::path(QStringLiteral("Kovalix.Ini")); }

KeyPacing pacingOf(const Settings &s) { return KeyPacing{s.pauseAfterKey, s.keyPauseMs}; }

}  // namespace

TransferDriver::TransferDriver(IdentityForm &form, const TransferBackends &backends)
    : m_form(form), m_b(backends)
{
}

TopWindow TransferDriver::findTargetWindow(QString *label)
{
    const Settings &s = CurrentSettings();
    auto find = [&](const QString &cls, const QString &caption) -> TopWindow {
        if (!m_b.windows || cls.isEmpty())
            return {};
        return FindTopWindow(*m_b.windows, cls, caption);
    };
    QString l;
    TopWindow w = find(s.formClass, s.formCaption);
    if (w.valid())
        l = s.formCaption + QLatin1Char(':') + s.formClass;
    if (!w.valid()) {
        ShowStatus(QStringLiteral("birinci form bulunamadı!!"));
        if (!s.formClass.isEmpty()) {
            w = find(s.formClass, QString());
            if (w.valid()) {
                ShowStatus(QStringLiteral("birinci form bulundu"));
                l = s.formClass;
            }
        }
    }
    if (w.valid()) {
        if (m_mapping.load(AppHome::path(QStringLiteral("Config/KimlikAktar1.cfg"))) && mappingChanged)
            mappingChanged();
    } else {
        ShowStatus(QStringLiteral("ikinci form aranıyor..."));
        w = find(s.form2Class, s.form2Caption);
        if (w.valid()) {
            l = s.form2Caption + QLatin1Char(':') + s.form2Class;
        } else {
            w = find(s.form2Class, QString());
            if (w.valid())
                l = s.form2Class;
        }
        if (w.valid() && m_mapping.load(AppHome::path(QStringLiteral("Config/KimlikAktar2.cfg"))) && mappingChanged)
            mappingChanged();
    }
    if (label)
        *label = l;
    return w;
}

void TransferDriver::reloadTargetForms()
{
    Settings &s = CurrentSettings();
    if (m_mapping.load(AppHome::path(QStringLiteral("Config/KimlikAktar1.cfg"))) && mappingChanged)
        mappingChanged();
    const QString file = ini();
    const QString sec = QStringLiteral("Aktarim");
    s.formCaption = ReadSetting(file, sec, QStringLiteral("Aktarilacak Form Adi"), QString());
    s.formClass = ReadSetting(file, sec, QStringLiteral("Aktarilacak Form Class"), QString());
    s.form2Caption = ReadSetting(file, sec, QStringLiteral("Aktarilacak 2.Form Adi"), QString());
    s.form2Class = ReadSetting(file, sec, QStringLiteral("Aktarilacak 2.Form Class"), QString());
}

void TransferDriver::applyNationalityToBirthPlace()
{
    const QString nationality = m_form.text(QStringLiteral("EDIT_PASS_UYRUK"));
    if (!CurrentSettings().nationalityToBirthPlace || nationality.isEmpty()
        || !m_form.text(QStringLiteral("EDIT_DOGUMYERI")).isEmpty())
        return;
    m_form.setText(QStringLiteral("EDIT_DOGUMYERI"), TranslateTransferValue(QStringLiteral("EDIT_PASS_UYRUK"), nationality));
}

TransferOutcome TransferDriver::transferRecord(bool useSecondSequence)
{
    const Settings &s = CurrentSettings();
    QString label;
    const TopWindow target = findTargetWindow(&label);
    if (!target.valid() && s.hotelConnectionString.isEmpty()) {
        ShowStatus(QStringLiteral("Aktarılamadı ; Form veya Veritabanı Tanımlanmamış !"));
        return TransferOutcome::NoTarget;
    }
    applyNationalityToBirthPlace();
    if (!target.valid()) {
        if (hotelRoute)
            hotelRoute();
        else
            currentOperator().showMessage(QStringLiteral("Hedef pencere açık değil; otel veritabanına aktarım bu komutla yapılmaz."));
        return TransferOutcome::HotelRoute;
    }
    try {
        if (m_b.windows && !m_b.windows->activate(target.id))
            throw EException(QStringLiteral("Hedef pencere öne getirilemedi: ") + label);
        if (s.transferMethod == QLatin1String("1"))
            DeliverWebForm(m_form, m_mapping, m_b, target);
        else if (s.transferMethod == QLatin1String("5"))
            typeKeySequence(useSecondSequence, target);
        else
            deliverControlByControl(target);
    } catch (const EException &e) {
        currentOperator().showError(e.message());
        return TransferOutcome::Failed;
    }
    ShowStatus(m_form.text(QStringLiteral("EDIT_ADI")) + QLatin1Char(' ') + m_form.text(QStringLiteral("EDIT_SOYADI"))
               + QStringLiteral(" a ait kayıt ") + label + QStringLiteral(" formuna  gönderildi."));
    try {
        if (countDelivery)
            countDelivery();
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
    return TransferOutcome::Delivered;
}

void TransferDriver::activateAndWait(const TopWindow &target)
{
    if (!m_b.windows)
        return;
    if (!m_b.windows->activate(target.id))
        throw EException(QStringLiteral("Hedef pencere kapanmış; tuşlar gönderilmedi."));
    QElapsedTimer t;
    t.start();
    while (!m_b.windows->hasFocus(target.id)) {
        if (!m_b.windows->exists(target.id))
            throw EException(QStringLiteral("Hedef pencere kapanmış; tuşlar gönderilmedi."));
        if (t.elapsed() > focusWaitMs)
            throw EException(QStringLiteral("Hedef pencere klavye odağını almadı; tuşlar gönderilmedi."));
        if (pumpEvents)
            pumpEvents();
        QThread::msleep(10);
    }
}

bool TransferDriver::typeKeys(const QString &text, const TopWindow &target)
{
    if (!m_b.keys)
        throw EException(QStringLiteral("Bu masaüstünde tuş gönderilemiyor (X11 ekranı yok)."));
    auto guard = [this, id = target.id] { return !m_b.windows || m_b.windows->exists(id); };
    return SendKeys(*m_b.keys, text, pacingOf(CurrentSettings()), pumpEvents, guard);
}

QList<QPair<QString, QString>> TransferDriver::sequenceValues()
{
    QList<QPair<QString, QString>> v;
    if (recordValues)
        v = recordValues();
    if (v.isEmpty())
        v = SequenceValuesOfForm(m_form, CurrentSettings().dateSeparator);
    return v;
}

QString TransferDriver::chooseSequence(bool second, const QString &documentType)
{
    const Settings &s = CurrentSettings();
    QString seq = second ? s.keySequence2 : s.keySequence;
    if (s.passportSequences && !IsTurkishCardDocument(documentType))
        seq = second ? s.keySequence2Passport : s.keySequencePassport;
    if (s.choosePerson) {
        int pre = -1;
        if (s.personByFamily)
            pre = (IsTurkishCardDocument(documentType) ? s.cardPerson : s.passportPerson) - 1;
        const std::optional<int> chosen = choosePerson ? choosePerson(pre) : std::nullopt;
        if (chosen && *chosen >= 0 && *chosen < 5)
            m_lastPerson = *chosen;
        seq = s.personSequences[size_t(m_lastPerson)];
    }
    return seq;
}

QString TransferDriver::filledKeySequence(bool useSecondSequence)
{
    const QList<QPair<QString, QString>> values = sequenceValues();
    QString type;
    for (const auto &[c, v] : values)
        if (c == QLatin1String("BELGETIPI"))
            type = v;
    return FillKeySequence(chooseSequence(useSecondSequence, type), values, CurrentSettings());
}

void TransferDriver::typeKeySequence(bool useSecondSequence, const TopWindow &target)
{
    const Settings &s = CurrentSettings();
    const QString seq = filledKeySequence(useSecondSequence);
    ShowStatus(QStringLiteral("HWND = ") + QString::number(target.id));
    activateAndWait(target);
    if (!m_b.keys)
        throw EException(QStringLiteral("Bu masaüstünde tuş gönderilemiyor (X11 ekranı yok)."));
    m_b.keys->begin();
    const bool capsOn = m_b.keys->capsLockOn();
    m_b.keys->end();
    if (s.capsLockOffBefore && capsOn)
        typeKeys(QStringLiteral("{CAPSLOCK}"), target);
    typeKeys(seq, target);
    if (debugVisible && debugVisible())
        currentOperator().showMessage(seq);
}

void TransferDriver::deliverControlByControl(const TopWindow &target)
{
    const Settings &s = CurrentSettings();
    static const QStringList looked = {QStringLiteral("EDIT_BELGETIPI"), QStringLiteral("EDIT_PASS_UYRUK"),
                                       QStringLiteral("EDIT_PASS_CINSIYET")};
    const QString nameTarget = m_mapping.value(QStringLiteral("ADI"));
    const bool namePair = nameTarget == m_mapping.value(QStringLiteral("SOYADI"));
    for (const MappingList::Row &row : m_mapping.rows()) {
        const QString path = PathOfMappingValue(row.second);
        if (path.isEmpty())
            continue;
        const int field = m_form.indexOf(QStringLiteral("EDIT_") + row.first);
        if (field < 0)
            continue;
        std::unique_ptr<Control> control = m_b.controls ? FindControlByPath(*m_b.controls, target, path) : nullptr;
        const QString edit = m_form.at(field).name.toUpper();
        QString value = m_form.at(field).text;
        if (namePair && (edit == QLatin1String("EDIT_ADI") || edit == QLatin1String("EDIT_SOYADI")))
            value = edit == QLatin1String("EDIT_ADI")
                        ? m_form.text(QStringLiteral("EDIT_ADI")) + QLatin1Char(' ') + m_form.text(QStringLiteral("EDIT_SOYADI"))
                        : QString();
        if (edit == QLatin1String("EDIT_DOGUMTARIHI") && s.birthDateNoSeparators)
            value.remove(QLatin1Char('.')).remove(QLatin1Char('/'));
        if (value.isEmpty())
            continue;
        value = FoldTurkish(value, s.foldTurkish);
        if (!s.replaceOld.isEmpty())
            value.replace(s.replaceOld, s.replaceNew);
        if (looked.contains(edit)) {
            value = TranslateTransferValue(edit, value);
            if (!control)
                continue;  // a path that leads nowhere: nothing reaches the hotel program
            if (s.comboByIndex)
                selectComboByIndex(target, *control, edit, value);
            else
                sendValueToControl(target, *control, value);
        } else if (control) {
            sendValueToControl(target, *control, FormatTransferValue(value, s));
        }
    }
}

void TransferDriver::sendValueToControl(const TopWindow &target, Control &control, const QString &value)
{
    const Settings &s = CurrentSettings();
    if (s.transferMethod == QLatin1String("2")) {
        control.setText(value);
    } else if (s.transferMethod == QLatin1String("4")) {
        control.focus();
        control.deleteAfterCaret();
        QString v = value;
        if (s.upperCaseMessages && !s.titleCaseValues)
            for (QChar &c : v)
                if (c >= u'a' && c <= u'z')
                    c = QChar(c.unicode() - 32);
        control.insertAtCaret(v);
    } else if (s.transferMethod == QLatin1String("3")) {
        activateAndWait(target);
        control.focus();
        typeKeys(s.keysBeforeValue + value + s.keysAfterValue, target);
        if (s.keyPauseMs > 0)
            QThread::msleep(ulong(s.keyPauseMs));
    }
}

void TransferDriver::selectComboByIndex(const TopWindow &target, Control &control, const QString &editName,
                                        const QString &value)
{
    const Settings &s = CurrentSettings();
    const int n = ComboListPosition(editName, value);
    if (n == -1)
        return;
    activateAndWait(target);
    control.focus();
    QString keys = QStringLiteral("{DEL}");
    if (n > 0)
        keys += QStringLiteral("{DOWN %1}").arg(n);
    if (s.tabAfterIndex)
        keys += QStringLiteral("{TAB}");
    if (s.enterAfterIndex)
        keys += QStringLiteral("{ENTER}");
    typeKeys(keys, target);
}

QList<QPair<QString, QString>> SequenceValuesOfForm(const IdentityForm &form, const QString &dateSeparator)
{
    QList<QPair<QString, QString>> out;
    const QStringList &columns = KimlikSchema::columnNames();
    QHash<QString, QString> byColumn;
    for (int i = 0; i < form.count(); ++i) {
        const QString c = IdentityForm::columnOf(form.at(i).name, columns);
        if (!c.isEmpty() && !byColumn.contains(c.toUpper()))
            byColumn.insert(c.toUpper(), form.at(i).text);
    }
    for (const QString &c : columns) {
        QString v = byColumn.value(c);
        if (c == QLatin1String("DOGUMTARIHI")) {
            const QDate d = ParseShortDate(v, dateSeparator);
            v = d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        }
        out << qMakePair(c, v);
    }
    return out;
}
