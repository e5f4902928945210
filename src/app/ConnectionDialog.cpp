#include "app/ConnectionDialog.h"

#include "config/EException.h"
#include "store/ConnectionString.h"
#include "store/Database.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Provider {
    const char *name;   // as written after "Provider="
    const char *title;  // as listed
    QStringList keys;
};

const QList<Provider> &providerList()
{
    static const QList<Provider> list = {
        {"SQLite", "SQLite (yerel dosya)", {"Data Source"}},
        {"PostgreSQL", "PostgreSQL", {"Host", "Port", "Database", "User ID", "Password"}},
        {"SQLOLEDB", "SQL Server", {"Data Source", "Initial Catalog", "User ID", "Password"}},
    };
    return list;
}

}  // namespace

ConnectionDialog::ConnectionDialog(const QString &title, const QString &initial, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFBaglanti"));
    setWindowTitle(title);
    setMinimumWidth(520);
    auto *l = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    m_provider = new QComboBox(this);
    m_provider->setObjectName(QStringLiteral("cbProvider"));
    for (const Provider &p : providerList())
        m_provider->addItem(QString::fromUtf8(p.title), QString::fromLatin1(p.name));
    top->addRow(QStringLiteral("Sağlayıcı :"), m_provider);
    l->addLayout(top);
    m_form = new QFormLayout;
    l->addLayout(m_form);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtConnection"));
    auto *textRow = new QFormLayout;
    textRow->addRow(QStringLiteral("Bağlantı Cümlesi :"), m_text);
    l->addLayout(textRow);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("lblSonuc"));
    m_result->setWordWrap(true);
    l->addWidget(m_result);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    QPushButton *test = buttons->addButton(QStringLiteral("Bağlantıyı Sına"), QDialogButtonBox::ActionRole);
    test->setObjectName(QStringLiteral("btnSina"));
    connect(test, &QPushButton::clicked, this, [this] { testConnection(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(buttons);

    connect(m_provider, &QComboBox::currentIndexChanged, this, [this] {
        if (m_updating)
            return;
        rebuildFields();
        composeText();
    });
    connect(m_text, &QLineEdit::editingFinished, this, [this] { setConnectionText(m_text->text()); });
    setConnectionText(initial);
}

QString ConnectionDialog::connectionText() const { return m_text->text(); }

void ConnectionDialog::rebuildFields()
{
    while (m_form->rowCount() > 0)
        m_form->removeRow(0);
    m_fields.clear();
    const Provider &p = providerList().at(qMax(0, m_provider->currentIndex()));
    for (const QString &key : p.keys) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("txt") + QString(key).remove(QLatin1Char(' ')));
        if (key == QLatin1String("Password"))
            e->setEchoMode(QLineEdit::Password);
        connect(e, &QLineEdit::textEdited, this, &ConnectionDialog::composeText);
        m_form->addRow(key + QStringLiteral(" :"), e);
        m_fields.insert(key, e);
    }
}

void ConnectionDialog::composeText()
{
    if (m_updating)
        return;
    const Provider &p = providerList().at(qMax(0, m_provider->currentIndex()));
    QString text = QStringLiteral("Provider=") + QString::fromLatin1(p.name) + QLatin1Char(';');
    for (const QString &key : p.keys) {
        QString v = m_fields.value(key)->text();
        if (v.isEmpty())
            continue;
        if (v.contains(QLatin1Char(';')))
            v = QLatin1Char('\'') + v + QLatin1Char('\'');
        text += key + QLatin1Char('=') + v + QLatin1Char(';');
    }
    m_text->setText(text);
}

void ConnectionDialog::setConnectionText(const QString &text)
{
    m_updating = true;
    const auto pairs = ConnectionString::split(text);
    QString provider;
    for (const auto &p : pairs)
        if (p.first.compare(QLatin1String("Provider"), Qt::CaseInsensitive) == 0)
            provider = p.second.toLower();
    int index = 0;
    if (provider.contains(QLatin1String("postgres")) || provider.contains(QLatin1String("pgsql")))
        index = 1;
    else if (provider.startsWith(QLatin1String("sqloledb")) || provider.contains(QLatin1String("sql server"))
             || provider.startsWith(QLatin1String("sqlncli")) || provider.startsWith(QLatin1String("msoledbsql")))
        index = 2;
    m_provider->setCurrentIndex(index);
    rebuildFields();
    for (const auto &p : pairs)
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
            if (it.key().compare(p.first, Qt::CaseInsensitive) == 0)
                it.value()->setText(p.second);
    m_text->setText(text);
    m_updating = false;
}

bool ConnectionDialog::testConnection()
{
    const QString text = m_text->text();
    try {
        KimlikDatabase probe([text] { return text; }, QStringLiteral("kovalix-connection-test"));
        probe.open();
        probe.close();
        m_result->setText(QStringLiteral("Bağlantı başarılı."));
        return true;
    } catch (const EException &e) {
        m_result->setText(QStringLiteral("Bağlantı kurulamadı: ") + e.message());
    }
    return false;
}

QString ConnectionDialog::testResult() const { return m_result->text(); }

std::optional<QString> ConnectionDialog::edit(QWidget *parent, const QString &title, const QString &initial)
{
    ConnectionDialog d(title, initial, parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.connectionText();
}
