// The window's side of login, permissions and reports (offscreen widgets): the login window,
// the password window on the guarded tab and the print commands, the designer, the mail window.
#include "GuestRecords.h"

#include "app/MainWindow.h"
#include "app/Ribbon.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "services/Login.h"
#include "services/PasswordHash.h"
#include "services/ReportTemplates.h"
#include "services/Workstation.h"
#include "services/ui/ReportViews.h"
#include "services/ui/TFKLogin.h"
#include "services/ui/TFMailGonder.h"
#include "store/StoreContext.h"
#include "store/StoreSetup.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Answers the next modal dialogs in turn: each answer gets the dialog once it shows (polled,
// bounded); the names met are kept in `seen`.
class DialogScript {
public:
    using Answer = std::function<void(QWidget *)>;
    void expect(const Answer &a) { m_answers.push_back(a); }
    QStringList seen;

    void arm()
    {
        auto *t = new QTimer(qApp);
        t->setInterval(20);
        int rounds = 0;
        QObject::connect(t, &QTimer::timeout, [this, t, rounds]() mutable {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != m_last && !m_answers.empty()) {
                m_last = modal;
                seen << modal->metaObject()->className();
                Answer a = m_answers.front();
                m_answers.pop_front();
                a(modal);
            }
            if (m_answers.empty() || ++rounds > 1500) {
                t->stop();
                t->deleteLater();
            }
        });
        t->start();
    }

private:
    std::deque<Answer> m_answers;
    QPointer<QWidget> m_last;
};

DialogScript::Answer typePassword(const QString &text, bool devam = true)
{
    return [text, devam](QWidget *w) {
        auto *d = qobject_cast<TFSifreSor *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        d->editSifre()->setText(text);
        devam ? d->accept() : d->reject();
    };
}

DialogScript::Answer closeDialog()
{
    return [](QWidget *w) { static_cast<QDialog *>(w)->reject(); };
}

void pressReturn(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

class WindowGuards : public ::testing::Test {
protected:
    void SetUp() override
    {
        Login::setUserName(QString());
        CreateRegisterFile(home.path("DB/KIMLIK.db"));
    }
    void TearDown() override { Login::setUserName(QString()); }
    void setGuard(const char *key, const QString &value)
    {
        WriteSetting(home.path("Kovalix.Ini"), "Common", QString::fromLatin1(key), value);
    }
    TempHome home;
};

TEST_F(WindowGuards, DefinitionsTabAsksForTheAdministratorPassword)
{
    setGuard("Admin Sifre", QStringLiteral("Yönetici1"));
    MainWindow w;
    ScriptedOperator op;
    QTabBar *tabs = w.ribbon()->tabBar();
    struct Case {
        const char *name;
        DialogScript::Answer answer;
        bool enters;
    } cases[] = {
        {"cancelled", typePassword(QStringLiteral("Yönetici1"), false), false},
        {"wrong letter case", typePassword(QStringLiteral("yönetici1")), false},
        {"empty", typePassword(QString()), false},
        {"right", typePassword(QStringLiteral("Yönetici1")), true},
        {"right again, now hashed", typePassword(QStringLiteral("Yönetici1")), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tabs->setCurrentIndex(0);
        op.errors.clear();
        DialogScript script;
        script.expect(c.answer);
        script.arm();
        tabs->setCurrentIndex(1);
        EXPECT_EQ(script.seen, QStringList{"TFSifreSor"});
        EXPECT_EQ(w.ribbon()->currentTab(), c.enters ? 1 : 0);
        EXPECT_EQ(tabs->currentIndex(), w.ribbon()->currentTab()) << "tab bar and page agree";
        EXPECT_EQ(op.errors, c.enters ? QStringList() : QStringList{QStringLiteral("Yetki Şifreniz Hatalı")});
    }
    EXPECT_TRUE(PasswordHash::isHashed(CurrentSettings().adminPassword));
    // The other tabs never ask.
    DialogScript none;
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(none.seen.isEmpty());
}

TEST_F(WindowGuards, PrintCommandsAskForThePrintPasswordAndStampTheUser)
{
    setGuard("Yazdir Sifre", QStringLiteral("bask"));
    MainWindow w;
    ScriptedOperator op;
    StoreContext &ctx = w.station().store();
    const qint64 id = GuestRecords::insert(ctx.db, GuestRecords::values(0));
    w.reopenList();
    ctx.listing.setCurrent(ctx.listing.find(QString::number(id)));
    Login::setUserName(QStringLiteral("Resepsiyon1"));
    auto yazdiran = [&] {
        QSqlQuery q = ctx.db.exec(QStringLiteral("SELECT YAZDIRAN FROM KIMLIK WHERE KIMLIKID = ?"), {id});
        return q.next() ? q.value(0).toString() : QString();
    };

    QAction *print = w.action(QStringLiteral("SBAra"));
    ASSERT_TRUE(print->isEnabled());
    {
        DialogScript s;
        s.expect(typePassword(QStringLiteral("yanlis")));
        s.arm();
        print->trigger();
        EXPECT_EQ(s.seen, QStringList{"TFSifreSor"}) << "no preview after a wrong password";
        EXPECT_EQ(op.errors, QStringList{QStringLiteral("Yetki Şifreniz Hatalı")});
        EXPECT_EQ(yazdiran(), QString());
    }
    {
        DialogScript s;
        s.expect(typePassword(QStringLiteral("bask")));
        s.expect(closeDialog());
        s.arm();
        ctx.listing.setCurrent(ctx.listing.find(QString::number(id)));
        print->trigger();
        EXPECT_EQ(s.seen, (QStringList{"TFSifreSor", "QPrintPreviewDialog"}));
        EXPECT_EQ(yazdiran(), QStringLiteral("Resepsiyon1"));
    }
    // The list's "Yazdır": a missing template opens the designer instead of printing.
    auto *listPrint = w.findChild<QPushButton *>(QStringLiteral("cxButton1"));
    ASSERT_TRUE(listPrint && listPrint->isEnabled());
    for (const char *expected : {"ReportDesigner", "QPrintPreviewDialog"}) {
        DialogScript s;
        s.expect(typePassword(QStringLiteral("bask")));
        s.expect(closeDialog());
        s.arm();
        listPrint->click();
        EXPECT_EQ(s.seen, (QStringList{"TFSifreSor", QString::fromLatin1(expected)}));
    }
    EXPECT_TRUE(QFile::exists(ReportTemplates::path(ReportTemplates::Kind::List)));
    // "Çıktı Dizaynı" asks for no password.
    DialogScript s;
    s.expect(closeDialog());
    s.arm();
    w.action(QStringLiteral("SBYazdirDesign"))->trigger();
    EXPECT_EQ(s.seen, QStringList{"ReportDesigner"});
}

TEST_F(WindowGuards, LoginWindowFollowsTheFrontDeskRules)
{
    ScriptedOperator op;
    CurrentSettings() = Settings();
    TFKLogin login;
    EXPECT_EQ(login.windowTitle(), QStringLiteral("Yetki Kontrol"));
    EXPECT_TRUE(login.password()->echoMode() == QLineEdit::Password);
    login.show();
    // No users yet: the first "Giriş" writes the example entry and logs nobody in.
    login.user()->setText(QStringLiteral("UserName"));
    login.password()->setText(QStringLiteral("lobideki"));
    login.findChild<QPushButton *>(QStringLiteral("SBAktar"))->click();
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(op.messages.size(), 1);
    // Wrong letter case: refused, password emptied.
    login.user()->setText(QStringLiteral("username"));
    login.password()->setText(QStringLiteral("lobideki"));
    pressReturn(login.password());
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(login.password()->text(), QString());
    EXPECT_EQ(op.errors, QStringList{QStringLiteral("Yanlış Kod veya Sifre")});
    // Return with an empty field does not log in.
    login.user()->setText(QStringLiteral("UserName"));
    pressReturn(login.user());
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(op.errors.size(), 1);
    // Return with both filled acts as "Giriş".
    login.password()->setText(QStringLiteral("lobideki"));
    pressReturn(login.password());
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(Login::userName(), QStringLiteral("UserName"));

    // "Kapat" ends the program: the start-up login says no.
    DialogScript s;
    s.expect([](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("Kapat"))->click(); });
    s.arm();
    EXPECT_FALSE(RunStartupLogin(nullptr));
    EXPECT_EQ(Login::userName(), QString());
}

TEST_F(WindowGuards, DesignerPreviewsLiveAndOffersTheFields)
{
    ScriptedOperator op;
    int renders = 0;
    ReportDesigner d(ReportTemplates::Kind::Card, [&](const QString &html) {
        ++renders;
        auto doc = std::make_unique<ReportDocument>();
        const FilledHtml f = FillPlaceholders(html, [](const QString &n) -> std::optional<QString> {
            if (n == QLatin1String("ADI"))
                return QStringLiteral("ŞÜKRÜ");
            return std::nullopt;
        });
        for (const QString &u : f.unknown)
            doc->warnings << QStringLiteral("Bilinmeyen alan: [%1]").arg(u);
        doc->setHtml(f.html);
        return doc;
    });
    EXPECT_TRUE(QFile::exists(ReportTemplates::path(ReportTemplates::Kind::Card))) << "built-in layout written";
    EXPECT_EQ(d.editor()->toPlainText(), ReportTemplates::builtIn(ReportTemplates::Kind::Card));
    for (const char *f : {"[ADI]", "[KIMLIKID]", "[ONYUZ_RESIM]", "[Page#]"})
        EXPECT_FALSE(d.fields()->findItems(QString::fromLatin1(f), Qt::MatchExactly).isEmpty()) << f;

    d.editor()->setPlainText(QStringLiteral("<p>Misafir: </p>"));
    QTextCursor c = d.editor()->textCursor();
    c.setPosition(12);  // after "Misafir: "
    d.editor()->setTextCursor(c);
    Q_EMIT d.fields()->itemDoubleClicked(d.fields()->findItems(QStringLiteral("[ADI]"), Qt::MatchExactly).first());
    d.editor()->appendPlainText(QStringLiteral("<p>[YOKALAN]</p>"));
    d.refresh();
    EXPECT_TRUE(d.preview()->toPlainText().contains(QStringLiteral("Misafir: ŞÜKRÜ"))) << d.preview()->toPlainText().toStdString();
    EXPECT_TRUE(d.warnings()->text().contains(QStringLiteral("Bilinmeyen alan: [YOKALAN]")));
    ASSERT_TRUE(d.saveTemplate());
    EXPECT_EQ(ReportTemplates::load(ReportTemplates::Kind::Card), d.editor()->toPlainText());
    EXPECT_GT(renders, 1);
}

TEST_F(WindowGuards, MailWindowListsRecipientsWithTheirNote)
{
    QList<MailRecipient> list;
    list << MailRecipient{1, QStringLiteral("Gülay"), QStringLiteral("Şen"), QStringLiteral("42"), QStringLiteral("gulay@otel.example"),
                          QStringLiteral("Ön büro müdürü")}
         << MailRecipient{2, QStringLiteral("Işıl"), QStringLiteral("Öz"), QString(), QStringLiteral("isil@otel.example"), QString()};
    TFMailGonder d(list);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Mail Gönder"));
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    QTreeWidget *g = d.grid();
    ASSERT_EQ(g->topLevelItemCount(), 2);
    EXPECT_EQ(g->headerItem()->text(0), QStringLiteral("İsim"));
    EXPECT_EQ(g->headerItem()->text(3), QStringLiteral("E-Mail"));
    EXPECT_EQ(g->topLevelItem(0)->child(0)->text(0), QStringLiteral("Ön büro müdürü"));
    g->setCurrentItem(g->topLevelItem(0)->child(0));
    EXPECT_EQ(d.selected()->email, QStringLiteral("gulay@otel.example")) << "the note line selects its row";
    g->setCurrentItem(g->topLevelItem(1));
    EXPECT_EQ(d.selected()->isim, QStringLiteral("Işıl"));
}
}  // namespace

namespace {
// "Acilista Sifre Sor": the login shows while the window is made; closing it ends the program,
// a login names the user of the record stamps.
TEST_F(WindowGuards, StartUpLoginComesBeforeTheWindowIsUsed)
{
    WriteSetting(home.path("Kovalix.Ini"), "Sistem", "Acilista Sifre Sor", "1");
    {
        DialogScript s;
        s.expect([](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("Kapat"))->click(); });
        s.arm();
        MainWindow w;
        EXPECT_EQ(s.seen, QStringList{"TFKLogin"});
        EXPECT_TRUE(w.property("loginRefused").toBool());
    }
    QDir().mkpath(home.path("Config"));
    QFile users(home.path("Config/UserConfig.Ini"));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("[Users]\r\nresepsiyon=Gizli1\r\n");
    users.close();
    DialogScript s;
    s.expect([](QWidget *w) {
        auto *d = qobject_cast<TFKLogin *>(w);
        ASSERT_NE(d, nullptr);
        d->user()->setText(QStringLiteral("resepsiyon"));
        d->password()->setText(QStringLiteral("Gizli1"));
        d->giris();
    });
    s.arm();
    MainWindow w;
    EXPECT_FALSE(w.property("loginRefused").toBool());
    EXPECT_EQ(Login::userName(), QStringLiteral("resepsiyon"));
    EXPECT_EQ(w.station().store().store.userName(), QStringLiteral("resepsiyon")) << "the record stamps' user";
}
}  // namespace
