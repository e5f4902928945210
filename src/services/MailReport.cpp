#include "services/MailReport.h"

#include "acquisition/Archive.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "services/ReportRender.h"
#include "services/ReportTemplates.h"
#include "services/Reports.h"
#include "services/SmtpClient.h"
#include "store/StoreContext.h"

#include <QBuffer>
#include <QSqlRecord>

QList<MailRecipient> ReadMailRecipients(KimlikDatabase &db)
{
    db.open();
    if (!db.open().tables().contains(QStringLiteral("EMAIL_LIST"), Qt::CaseInsensitive)) {
        const Dialect d = db.openDialect();
        const QString id = d == Dialect::SQLite       ? QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")
                           : d == Dialect::PostgreSQL ? QStringLiteral("ID SERIAL PRIMARY KEY")
                                                      : QStringLiteral("ID INT IDENTITY(1,1) PRIMARY KEY");
        const QString text = d == Dialect::SqlServer ? QStringLiteral("NVARCHAR") : QStringLiteral("VARCHAR");
        db.exec(QStringLiteral("CREATE TABLE EMAIL_LIST (%1, ISIM %2(50), SOYISIM %2(50), SICILNO %2(50), "
                               "EMAIL %2(150), ACIKLAMA %2(150))").arg(id, text),
                {}, QStringLiteral("Alıcı listesi (EMAIL_LIST) oluşturulamadı"));
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, ISIM, SOYISIM, SICILNO, EMAIL, ACIKLAMA FROM EMAIL_LIST ORDER BY ID"),
                          {}, QStringLiteral("Alıcı listesi (EMAIL_LIST) okunamadı"));
    QList<MailRecipient> out;
    while (q.next())
        out << MailRecipient{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                             q.value(3).toString().trimmed(), q.value(4).toString().trimmed(),
                             q.value(5).toString().trimmed()};
    return out;
}

MailContent ComposeRecordMail(const QString &templateHtml, const KimlikRow &row, const Archive *archive,
                              const MailRecipient &to, QStringList *warnings)
{
    MailContent mail;
    const Settings &s = CurrentSettings();
    mail.from = s.mailFrom.trimmed();
    mail.fromName = s.mailFromName;
    mail.subject = s.mailSubject;
    mail.to = to.email;
    const FieldSource recordFields = Reports::RowFields(row, s.dateSeparator, mail.date);
    QStringList used;
    auto fields = [&](const QString &name) -> std::optional<QString> {
        if (name == QLatin1String("MAIL_ISIM")) return to.isim;
        if (name == QLatin1String("MAIL_SOYISIM")) return to.soyisim;
        if (name == QLatin1String("MAIL_SICILNO")) return to.sicilNo;
        if (name == QLatin1String("MAIL_EMAIL")) return to.email;
        if (name == QLatin1String("MAIL_ACIKLAMA")) return to.aciklama;
        if (name == QLatin1String("ONYUZ_RESIM") || name == QLatin1String("ARKAYUZ_RESIM")) {
            used << name;
            return QStringLiteral("cid:") + (name == QLatin1String("ONYUZ_RESIM") ? QStringLiteral("onyuz.jpg")
                                                                                  : QStringLiteral("arkayuz.jpg"));
        }
        return recordFields(name);
    };
    const FilledHtml filled = FillPlaceholders(templateHtml, fields);
    mail.html = filled.html;
    if (warnings)
        for (const QString &u : filled.unknown)
            *warnings << QStringLiteral("Bilinmeyen alan: [%1]").arg(u);
    for (const QString &name : std::as_const(used)) {
        const bool front = name == QLatin1String("ONYUZ_RESIM");
        const QString path = row.value(front ? QStringLiteral("ONYUZ") : QStringLiteral("ARKAYUZ")).toString();
        QString why;
        QImage img;
        if (archive && !path.isEmpty())
            img = ReportPicture([&] { return archive->loadArchiveImageChecked(path); }, path, &why);
        if (img.isNull()) {
            if (warnings && !path.isEmpty())
                *warnings << why;
            img = QImage(1, 1, QImage::Format_RGB32);
            img.fill(Qt::white);
        }
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG", 85);
        mail.pictures << MailPicture{front ? QStringLiteral("onyuz.jpg") : QStringLiteral("arkayuz.jpg"), jpeg, {}};
    }
    return mail;
}

void SendRecordMail(StoreContext &ctx, const MailRecipient &to, QStringList *warnings)
{
    const KimlikRow *current = ctx.listing.currentRow();
    if (!ctx.listing.isOpen() || !current)
        throw EException(QStringLiteral("Gönderilecek kayıt seçili değil."));
    if (to.email.trimmed().isEmpty())
        throw EException(QStringLiteral("Seçili alıcının e-posta adresi boş."));
    ReportTemplates::ensure(ReportTemplates::Kind::Mail);
    const MailContent mail = ComposeRecordMail(ReportTemplates::load(ReportTemplates::Kind::Mail), *current,
                                               &ctx.archive, to, warnings);
    const QByteArray message = BuildMailMessage(mail);
    SendMail(SmtpSettingsFromConfig(), mail.from, mail.to, message);
}
