// Report mail: the message as built, sent with libcurl to real SMTP servers on 127.0.0.1
// (python3-aiosmtpd: plain, STARTTLS, SMTPS, and one that never answers), parsed back with
// Python's email package.
#include "GuestRecords.h"

#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "services/MailMessage.h"
#include "services/MailReport.h"
#include "services/ReportTemplates.h"
#include "services/SmtpClient.h"
#include "store/StoreContext.h"
#include "store/StoreSetup.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString kScript = QStringLiteral(KOVALIX_SOURCE_DIR "/tests/services/smtp-server.py");
const QString kParse = QStringLiteral(KOVALIX_SOURCE_DIR "/tests/services/parse-mail.py");
const QString kPython = QStringLiteral("/usr/bin/python3");

// The servers of the test run: started by a CTest fixture (KOVALIX_SMTPTEST_INFO), or by this
// program when it runs alone.
class SmtpServers {
public:
    static SmtpServers &get()
    {
        static SmtpServers s;
        return s;
    }
    QString value(const QString &key) const { return m_info.value(key); }
    int port(const QString &server) const { return m_info.value(server).toInt(); }
    QString why() const { return m_why; }
    QString messageFile(const QString &rcpt) const { return value("dir") + "/msgs/" + rcpt + ".eml"; }
    QString authLog() const
    {
        return QString::fromUtf8(readFileBytes(value("dir") + "/auth.log"));
    }
    ~SmtpServers()
    {
        if (!m_own.isEmpty())
            QProcess::execute(kPython, {kScript, "stop", m_own});
    }

private:
    SmtpServers()
    {
        QString info = qEnvironmentVariable("KOVALIX_SMTPTEST_INFO");
        if (info.isEmpty() || !QFile::exists(info)) {
            m_dir = std::make_unique<QTemporaryDir>();
            info = m_own = m_dir->filePath("smtp.info");
            if (QProcess::execute(kPython, {kScript, "start", info}) != 0) {
                m_why = QStringLiteral("the SMTP servers did not start (python3-aiosmtpd)");
                return;
            }
        }
        for (const QByteArray &line : readFileBytes(info).split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                m_info.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        }
        if (port("plain") <= 0)
            m_why = QStringLiteral("no SMTP server information in ") + info;
    }
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_own, m_why;
    QHash<QString, QString> m_info;
};

QJsonObject parseMail(const QString &file)
{
    QProcess p;
    p.start(kPython, {kParse, file});
    p.waitForFinished(60000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// A unique recipient per case: the server files the message under it.
QString recipient(const char *tag)
{
    static int n = 0;
    return QStringLiteral("alici-%1-%2-%3@example.com").arg(QLatin1String(tag)).arg(QCoreApplication::applicationPid()).arg(++n);
}

class MailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SmtpServers::get().why().isEmpty())
            GTEST_SKIP() << SmtpServers::get().why().toStdString();
        CreateRegisterFile(home.path("DB/KIMLIK.db"));
        CurrentSettings() = Settings();
        ctx = std::make_unique<StoreContext>();
        configure("plain", QStringLiteral("Yok"));
    }
    // The "Mail" settings for one of the servers.
    void configure(const QString &server, const QString &security, bool trustTestCertificate = true)
    {
        Settings &s = CurrentSettings();
        s.mailServer = QStringLiteral("127.0.0.1");
        s.mailPort = SmtpServers::get().port(server);
        s.mailAccount = QStringLiteral("kovalix");
        s.mailPassword = QStringLiteral("parola-Ş1");
        s.mailFrom = QStringLiteral("resepsiyon@otel.example");
        s.mailFromName = QStringLiteral("Otel Ağaçlı Resepsiyon");
        s.mailSubject = QStringLiteral("Ziyaret Sistemi – Şükrü");
        WriteSetting("Kovalix", "Mail", "Baglanti Guvenligi", security);
        WriteSetting("Kovalix", "Mail", "Sertifika Dosyasi", trustTestCertificate ? SmtpServers::get().value("cert") : QString());
    }
    QImage picture()
    {
        QImage img(640, 400, QImage::Format_RGB32);
        img.fill(QColor(200, 220, 255));
        QPainter p(&img);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("ÖN YÜZ"));
        return img;
    }
    void addGuest()
    {
        ArchiveConfig ac;
        ac.root = home.path("Archive/");
        ac.saveMode = 2;  // encrypted: the mail carries the decrypted picture
        ctx->archive.configure(ac);
        QVariantMap v = GuestRecords::values(0);
        v["ONYUZ"] = ctx->archive.saveArchiveImage(picture());
        const qint64 id = GuestRecords::insert(ctx->db, v);
        ListingFilter f;
        f.from = QDate(2000, 1, 1);
        f.to = QDate(2100, 1, 1);
        ctx->listing.open(ctx->db, f);
        ctx->listing.setCurrent(ctx->listing.find(QString::number(id)));
    }
    TempHome home;
    ScriptedOperator op;
    std::unique_ptr<StoreContext> ctx;
};

TEST(MailMessage, QuotedPrintableAndAddresses)
{
    struct Case {
        QByteArray in, out;
    } cases[] = {
        {"abc", "abc"},
        {"a=b", "a=3Db"},
        {"Şü", "=C5=9E=C3=BC"},
        {"trailing \nnext", "trailing=20\r\nnext"},
        {"end ", "end =\r\n"},
        {".dot\n.x", "=2Edot\r\n=2Ex"},
        {"crlf\r\nline", "crlf\r\nline"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuotedPrintable(c.in), c.out) << c.in.toStdString();
    // Long lines are broken softly at 76 characters.
    const QByteArray qp = QuotedPrintable(QByteArray(500, 'x') + QString::fromUtf8("ğ").repeated(100).toUtf8());
    for (const QByteArray &line : qp.split('\n'))
        EXPECT_LE(line.size(), 77);

    for (const char *ok : {"a@b.co", "ali.veli+otel@example.com.tr"})
        EXPECT_TRUE(IsMailAddress(QString::fromUtf8(ok))) << ok;
    for (const char *bad : {"", "a", "a@b", "a b@c.d", "a@b.c\r\nBcc: x@y.z", "<a@b.c>", "a@b.c,d@e.f", "şule@otel.com"})
        EXPECT_FALSE(IsMailAddress(QString::fromUtf8(bad))) << bad;

    MailContent m;
    m.from = QStringLiteral("a@b.co");
    m.to = QStringLiteral("c@d.co");
    m.subject = QStringLiteral("Konu\r\nBcc: gizli@example.com");
    m.fromName = QStringLiteral("Ad\nBcc: x@y.z");
    const QByteArray text = BuildMailMessage(m);
    EXPECT_FALSE(text.contains("\r\nBcc:")) << "header text cannot start a header";
    m.to = QStringLiteral("c@d.co\r\nBcc: gizli@example.com");
    EXPECT_THROW(BuildMailMessage(m), EException);
}

// The record's mail, over each kind of connection, arrives shaped as the front desk expects.
TEST_F(MailTest, RecordMailArrivesOverEachConnection)
{
    addGuest();
    const struct {
        const char *server, *security;
    } cases[] = {{"plain", "Yok"}, {"starttls", "STARTTLS"}, {"smtps", "SSL"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.server);
        configure(QString::fromLatin1(c.server), QString::fromLatin1(c.security));
        MailRecipient to;
        to.email = recipient(c.server);
        to.isim = QStringLiteral("Gülay");
        QStringList warnings;
        ASSERT_NO_THROW(SendRecordMail(*ctx, to, &warnings));
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
        const QJsonObject mail = parseMail(SmtpServers::get().messageFile(to.email));
        ASSERT_FALSE(mail.isEmpty());
        EXPECT_EQ(mail["subject"].toString(), QStringLiteral("Ziyaret Sistemi – Şükrü"));
        EXPECT_EQ(mail["from"].toString(), QStringLiteral("Otel Ağaçlı Resepsiyon <resepsiyon@otel.example>"));
        EXPECT_EQ(mail["to"].toString(), to.email);
        EXPECT_TRUE(mail["raw_content_type"].toString().startsWith(QStringLiteral("multipart/alternative; type=\"text/html\"")))
            << mail["raw_content_type"].toString().toStdString();
        EXPECT_EQ(mail["defects"].toInt(), 0);
        const QJsonArray parts = mail["parts"].toArray();
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(parts[0]["type"].toString(), QStringLiteral("text/plain"));
        EXPECT_EQ(parts[0]["cte"].toString(), QStringLiteral("quoted-printable"));
        EXPECT_TRUE(parts[0]["text"].toString().trimmed().isEmpty());
        EXPECT_EQ(parts[1]["type"].toString(), QStringLiteral("text/html"));
        EXPECT_EQ(parts[1]["cte"].toString(), QStringLiteral("quoted-printable"));
        const QString html = parts[1]["text"].toString();
        for (const char *v : {"ŞÜKRÜ ÇAĞLAYAN", "10000000000", "14.03.1980", "cid:onyuz.jpg"})
            EXPECT_TRUE(html.contains(QString::fromUtf8(v))) << v;
        EXPECT_EQ(parts[2]["type"].toString(), QStringLiteral("image/jpeg"));
        EXPECT_EQ(parts[2]["disposition"].toString(), QStringLiteral("inline"));
        EXPECT_EQ(parts[2]["filename"].toString(), QStringLiteral("onyuz.jpg"));
        EXPECT_EQ(parts[2]["cid"].toString(), QStringLiteral("<onyuz.jpg>"));
        EXPECT_EQ(parts[2]["magic"].toString().left(6), QStringLiteral("ffd8ff")) << "a JPEG, decrypted";
        EXPECT_GT(parts[2]["size"].toInt(), 1000);
    }
    EXPECT_TRUE(QFile::exists(ReportTemplates::path(ReportTemplates::Kind::Mail))) << "the built-in layout was written";
}

// Every failure says in Turkish what went wrong; with STARTTLS a server without it never sees
// the password.
TEST_F(MailTest, FailuresAreNamedAndThePasswordStaysHome)
{
    const QByteArray message = BuildMailMessage([] {
        MailContent m;
        m.from = QStringLiteral("a@otel.example");
        m.to = QStringLiteral("b@otel.example");
        m.html = QStringLiteral("<p>x</p>");
        return m;
    }());
    // A port where nothing listens.
    int closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const struct {
        const char *name, *server;
        MailSecurity security;
        const char *user, *password;
        bool trust;
        const char *expected;
    } cases[] = {
        {"server without STARTTLS", "plain", MailSecurity::StartTls, "kovalix-no-tls", "parola-Ş1", true, "STARTTLS"},
        {"wrong password", "plain", MailSecurity::None, "kovalix", "yanlis", true, "kabul etmedi"},
        {"silent server", "silent", MailSecurity::None, "kovalix", "parola-Ş1", true, "zamanında yanıt vermedi"},
        {"untrusted certificate", "starttls", MailSecurity::StartTls, "kovalix-untrusted", "parola-Ş1", false, "sertifika"},
        {"SSL on a STARTTLS port", "starttls", MailSecurity::Ssl, "kovalix-ssl", "parola-Ş1", true, "şifreli bağlantı"},
        {"nothing listening", "closed", MailSecurity::None, "kovalix", "parola-Ş1", true, "bağlanılamadı"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SmtpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = QLatin1String(c.server) == QLatin1String("closed") ? closedPort : SmtpServers::get().port(c.server);
        s.security = c.security;
        s.user = QString::fromUtf8(c.user);
        s.password = QString::fromUtf8(c.password);
        s.timeoutSeconds = 3;
        if (c.trust)
            s.caFile = SmtpServers::get().value("cert");
        try {
            SendMail(s, QStringLiteral("a@otel.example"), recipient("fail"), message);
            ADD_FAILURE() << "sent";
        } catch (const EException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.message().toStdString();
        }
    }
    const QString log = SmtpServers::get().authLog();
    for (const char *user : {"kovalix-no-tls", "kovalix-untrusted", "kovalix-ssl"})
        EXPECT_FALSE(log.contains(QString::fromUtf8(user))) << user << " reached AUTH";
    EXPECT_TRUE(log.contains(QStringLiteral("plain kovalix")));
}

// kovalix-cli mail ID --to ADDRESS, with the settings of the program folder.
TEST_F(MailTest, CommandLineMailsTheRecord)
{
    addGuest();
    const QString id = ctx->listing.currentIdText();
    ctx.reset();
    const std::pair<const char *, QString> mailSettings[] = {
        {"Mail Sunucusu", QStringLiteral("127.0.0.1")},
        {"Mail Sunucusu Portu", QString::number(SmtpServers::get().port("starttls"))},
        {"Hesap Adi", QStringLiteral("kovalix")},
        {"Hesap Parolasi", QStringLiteral("parola-Ş1")},
        {"Gonderen Mail", QStringLiteral("resepsiyon@otel.example")},
        {"Baglanti Guvenligi", QStringLiteral("STARTTLS")},
        {"Sertifika Dosyasi", SmtpServers::get().value("cert")}};
    for (const auto &[key, value] : mailSettings)
        WriteSetting("Kovalix", "Mail", QString::fromUtf8(key), value);
    WriteSetting("Kovalix", "Resim", QStringLiteral("Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)"), "2");
    auto cli = [&](const QStringList &args, QByteArray *err) {
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(KOVALIX_CLI), QStringList{"--home", home.dir(), "mail"} + args);
        p.waitForFinished(120000);
        *err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QByteArray err;
    const QString to = recipient("cli");
    ASSERT_EQ(cli({id, "--to", to}, &err), 0) << err.toStdString();
    const QJsonObject mail = parseMail(SmtpServers::get().messageFile(to));
    const QJsonArray parts = mail["parts"].toArray();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(parts[1]["text"].toString().contains(QStringLiteral("ŞÜKRÜ")));
    EXPECT_EQ(parts[2]["magic"].toString().left(6), QStringLiteral("ffd8ff"));

    EXPECT_EQ(cli({id, "--to", "a@b.co\r\nBcc: x@y.zz"}, &err), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("geçersiz")));
    EXPECT_EQ(cli({"999999", "--to", to}, &err), 1);
    EXPECT_EQ(cli({id}, &err), 2);
}

// The account password set by kovalix-cli passwd --mail, or typed into the INI by hand, is kept
// sealed and still logs in; without the folder's key the command says so and sends nothing.
TEST_F(MailTest, SealedAccountPasswordStillLogsIn)
{
    addGuest();
    const QString id = ctx->listing.currentIdText();
    ctx.reset();
    const std::pair<const char *, QString> mailSettings[] = {
        {"Mail Sunucusu", QStringLiteral("127.0.0.1")},
        {"Mail Sunucusu Portu", QString::number(SmtpServers::get().port("plain"))},
        {"Hesap Adi", QStringLiteral("kovalix")},
        {"Gonderen Mail", QStringLiteral("resepsiyon@otel.example")},
        {"Baglanti Guvenligi", QStringLiteral("Yok")}};
    for (const auto &[key, value] : mailSettings)
        WriteSetting("Kovalix", "Mail", QString::fromUtf8(key), value);
    WriteSetting("Kovalix", "Resim", QStringLiteral("Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)"), "2");
    auto cli = [&](const QStringList &args, const QByteArray &input, QByteArray *err) {
        QProcess p;
        p.start(QStringLiteral(KOVALIX_CLI), QStringList{"--home", home.dir()} + args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        *err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QByteArray err;
    for (const bool byCommand : {true, false}) {
        SCOPED_TRACE(byCommand ? "passwd --mail" : "typed by hand");
        if (byCommand)
            ASSERT_EQ(cli({"passwd", "--mail"}, QStringLiteral("parola-Ş1\n").toUtf8(), &err), 0) << err.toStdString();
        else
            WriteSetting("Kovalix", "Mail", "Hesap Parolasi", QStringLiteral("parola-Ş1"));
        const QString to = recipient("sealed");
        ASSERT_EQ(cli({"mail", id, "--to", to}, {}, &err), 0) << err.toStdString();
        EXPECT_TRUE(QFile::exists(SmtpServers::get().messageFile(to)));
        const QString ini = QString::fromUtf8(readFileBytes(home.path("Kovalix.Ini")));
        EXPECT_FALSE(ini.contains(QStringLiteral("parola-Ş1")));
        EXPECT_TRUE(ini.contains(QStringLiteral("Hesap Parolasi=$aesgcm$"))) << ini.toStdString();
        EXPECT_FALSE(err.contains("parola-"));
    }
    ASSERT_TRUE(QFile::remove(home.path("Config/anahtar.key")));
    const QString to = recipient("nokey");
    EXPECT_EQ(cli({"mail", id, "--to", to}, {}, &err), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("Posta hesabı parolası çözülemedi"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(SmtpServers::get().messageFile(to)));
}
}  // namespace
