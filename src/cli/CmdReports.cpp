// Report, mail and password commands of kovalix-cli: print, mail, passwd.
#include "cli/Commands.h"
#include "cli/StoreCommands.h"

#include "config/EException.h"
#include "config/SealedSecret.h"
#include "config/Settings.h"
#include "services/Login.h"
#include "services/MailReport.h"
#include "services/PasswordHash.h"
#include "services/Reports.h"
#include "store/StoreContext.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace {
int usage()
{
    printError(QStringLiteral(
        "kullanım: kovalix-cli [--home KLASÖR]\n"
        "  print card ID --pdf DOSYA\n"
        "  print list [--from TARİH] [--to TARİH] [--deleted] [--untransferred] [--faulty] [--inside|--left] --pdf DOSYA\n"
        "  mail ID --to ADRES\n"
        "  passwd --admin|--print|--mail|KULLANICI [--clear]   (şifre standart girdiden okunur)"));
    return 2;
}

// Takes "--NAME VALUE" out of `args`; empty when absent.
QString takeOption(QStringList &args, const QString &name)
{
    const int i = int(args.indexOf(name));
    if (i < 0 || i + 1 >= args.size())
        return QString();
    const QString v = args.at(i + 1);
    args.remove(i, 2);
    return v;
}

void printWarnings(const QStringList &warnings)
{
    for (const QString &w : warnings)
        printError(w);
}

int cmdPrint(QStringList args)
{
    if (args.isEmpty())
        return usage();
    const QString what = args.takeFirst();
    const QString pdf = takeOption(args, QStringLiteral("--pdf"));
    if (pdf.isEmpty() || (what != QLatin1String("card") && what != QLatin1String("list")))
        return usage();
    StoreContext *ctx = nullptr;
    std::unique_ptr<StoreContext> owner;
    std::unique_ptr<ReportDocument> doc;
    if (what == QLatin1String("card")) {
        if (args.size() != 1)
            return usage();
        startStore(ctx, owner);
        selectRecord(*ctx, args.first(), true);
        doc = Reports::PrepareCard(*ctx);
    } else {
        ListingFilter f;
        if (!parseListFilter(args, f))
            return usage();
        startStore(ctx, owner);
        // Where the window opens the designer for a missing template, the built-in one is used.
        if (ReportTemplates::ensure(ReportTemplates::Kind::List))
            printError(QStringLiteral("Liste şablonu yoktu; hazır şablon yazıldı: ") +
                       ReportTemplates::path(ReportTemplates::Kind::List));
        ctx->listing.openWithRepair(ctx->db, f);
        doc = Reports::ListDocument(ReportTemplates::load(ReportTemplates::Kind::List), ctx->listing,
                                    CurrentSettings().dateSeparator);
    }
    printWarnings(doc->warnings);
    WriteReportPdf(*doc, pdf);
    return 0;
}

int cmdMail(QStringList args)
{
    const QString to = takeOption(args, QStringLiteral("--to"));
    if (args.size() != 1 || to.isEmpty())
        return usage();
    if (!IsMailAddress(to))
        throw EException(QStringLiteral("Alıcı e-posta adresi geçersiz: %1").arg(to));
    StoreContext *ctx = nullptr;
    std::unique_ptr<StoreContext> owner;
    startStore(ctx, owner);
    selectRecord(*ctx, args.first(), true);
    MailRecipient r;
    r.email = to;
    QStringList warnings;
    SendRecordMail(*ctx, r, &warnings);
    printWarnings(warnings);
    printLine(QStringLiteral("Mail gönderildi: %1").arg(to).toUtf8());
    return 0;
}

// One line from standard input, without its line end (the whole input when it has none).
QString readPassword()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw EException(QStringLiteral("Şifre okunamadı (standart girdi)."));
    if (isatty(STDIN_FILENO))
        std::fputs("Şifre: ", stderr);
    // Bounded: a password longer than this is refused anyway.
    QByteArray line = in.readLine(PasswordHash::kMaxLength * 4 + 2);
    if (line.endsWith('\n'))
        line.chop(1);
    else if (!in.read(1).isEmpty())
        throw EException(QStringLiteral("Şifre en fazla %1 karakter olabilir.").arg(PasswordHash::kMaxLength));
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

int cmdPasswd(QStringList args)
{
    const bool clear = args.removeAll(QStringLiteral("--clear")) > 0;
    if (args.size() != 1)
        return usage();
    const QString who = args.first();
    StoreContext *ctx = nullptr;
    std::unique_ptr<StoreContext> owner;
    startStore(ctx, owner);  // the settings, with their defaults written
    if (who == QLatin1String("--admin") || who == QLatin1String("--print")) {
        const Guard g = who == QLatin1String("--admin") ? Guard::Admin : Guard::Print;
        if (clear) {
            SetGuardPassword(g, QString());
            printLine(QStringLiteral("Şifre kaldırıldı.").toUtf8());
            return 0;
        }
        const QString pw = readPassword();
        const QString why = PasswordHash::problem(pw);
        if (!why.isEmpty())
            throw EException(why + QStringLiteral(" (korumayı kaldırmak için --clear)"));
        SetGuardPassword(g, pw);
    } else if (who == QLatin1String("--mail")) {
        // The mail account password is sent to the server, so it is sealed, not hashed.
        const QString pw = clear ? QString() : readPassword();
        if (!clear && pw.isEmpty())
            throw EException(QStringLiteral("Şifre boş olamaz (kaldırmak için --clear)."));
        WriteSecretSetting(QStringLiteral("Mail"), QStringLiteral("Hesap Parolasi"), pw);
        CurrentSettings().mailPassword = pw;
        CurrentSettings().mailPasswordProblem.clear();
        if (clear) {
            printLine(QStringLiteral("Şifre kaldırıldı.").toUtf8());
            return 0;
        }
    } else {
        if (clear || who.startsWith(QLatin1String("--")))
            return usage();
        Login::setUserPassword(who, readPassword());
    }
    printLine(QStringLiteral("Şifre kaydedildi.").toUtf8());
    return 0;
}
}  // namespace

bool isReportCommand(const QString &command)
{
    return command == QLatin1String("print") || command == QLatin1String("mail") || command == QLatin1String("passwd");
}

int cmdReport(const QString &command, const QStringList &args)
{
    if (command == QLatin1String("print"))
        return cmdPrint(args);
    if (command == QLatin1String("mail"))
        return cmdMail(args);
    return cmdPasswd(args);
}
