/*
 * Runs the tournament commands: info, settings, set, stats, players and events. The listing
 * commands read the open tournament's tables and print one line per item, tab-separated for
 * players and events. set is the involved one. Set_Changes checks field names and pairs them with
 * values using only the tournament dictionary, so the usage check needs no tournament. Set then
 * reads passwords from standard input and converts each text with Setting_Value. It stores the
 * values either through the Tournament dialog's save, with its checks and log, or by posting the
 * settings record in one transaction.
 */
#include "cli/CommandTables.h"

#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Messages.h"
#include "Common/Core/Sports.h"
#include "Common/Core/TournamentLog.h"
#include "Common/Core/Tables/FieldText.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Statistics.h"
#include "tournament/data/TournamentSettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Encoded fields count as passwords. Their values are hidden when listed and read from standard
// input when set.
bool Is_Password_Field(const FieldDef& field) { return field.kind == FieldKind::Encoded; }

// "info": the tournament at a glance.
int Info(CliContext& c, const QStringList&) {
    TTournamentTable& t = c.dm.Tournament;
    c.out << "Name: " << t.TName() << '\n';
    // A start date that is not set prints as an empty value.
    c.out << "Start Date: " << (t.Start_Date_Set() ? t.StartDate().toString(QStringLiteral("yyyy-MM-dd")) : QString())
          << '\n';
    c.out << "Days: " << int(t.Days()) << '\n';
    QString sport;
    try {
        // For a number SportName does not know, it throws, and the raw number is printed instead.
        sport = SportName(t.Sport());
    } catch (const MyException&) {
        sport = QString::number(t.Sport());
    }
    c.out << "Sport: " << sport << '\n';
    c.out << "Table Version: " << c.dm.MainDatabase.TableVersionStamp(TTournamentTable::Name) << '\n';
    c.out << "Database Folder: " << QDir::toNativeSeparators(c.dm.Folder()) << '\n';
    c.out << "List Database Folder: " << QDir::toNativeSeparators(c.dm.List_Database_Open_Folder()) << '\n';
    return Cli_Success;
}

// "settings": every field of the settings record.
int Settings(CliContext& c, const QStringList&) {
    // Values are read by index from the current record, so dictionary order is the print order.
    const Record& record = c.dm.Tournament.CurrentRecord();
    const auto& fields = c.dm.Tournament.Dictionary().Fields();
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        QString value;
        // An encoded value prints only as "set" or "not set"; an empty stored value prints "not
        // set".
        if (Is_Password_Field(f))
            value = record.Value(i).toString().isEmpty() ? QStringLiteral("not set") : QStringLiteral("set");
        else
            value = Field_Value_Text(f, record.Value(i));
        c.out << f.name << ": " << value << '\n';
    }
    return Cli_Success;
}

// The settings of the "Tournament" dialog: the command checks and stores them
// as the dialog's Save does, with the dialog's messages.
bool Is_Dialog_Field(const QString& field) {
    // Names must match the dictionary's exactly. This list decides which of Set's two storing
    // paths is taken.
    static const QStringList fields{
        QStringLiteral("Name"), QStringLiteral("Start Date"), QStringLiteral("Days"), QStringLiteral("Club"),
        QStringLiteral("State"), QStringLiteral("Province"), QStringLiteral("Country"),
        QStringLiteral("Registration"), QStringLiteral("Registration Fee"), QStringLiteral("Junior Cutoff"),
        QStringLiteral("Senior Cutoff"), QStringLiteral("Unrateds Advance"), QStringLiteral("Unrated Threshold"),
        QStringLiteral("Unrated Mean"), QStringLiteral("Unrated St Dev"), QStringLiteral("Director ID"),
        QStringLiteral("Director Password"), QStringLiteral("Sport"), QStringLiteral("List Database Folder")};
    return fields.contains(field);
}

// The stored value for one setting typed on the command line, or the message
// why it does not fit. Leaves the settings record in memory as it was.
QVariant Setting_Value(TTournamentTable& t, const FieldDef& field, const QString& text, QString& error) {
    // The conversion reports a text that does not fit through error and leaves value as the
    // result.
    QVariant value = Field_Value_From_Text(field, text, error);
    // A date the table cannot hold gets the Tournament dialog's message.
    if (!error.isEmpty() && field.kind == FieldKind::Date && Is_Dialog_Field(field.name))
        if (const QString years = TournamentSettings::Check_Date_Year(QDate::fromString(text.trimmed(), Qt::ISODate));
            !years.isEmpty())
            error = years;
    // Only the top of the range is checked here, so for example "5" is refused.
    if (error.isEmpty() && field.name == QLatin1String("Sport") && value.toLongLong() > 4)
        error = QStringLiteral("Sport must be from 1 to 4");
    // A relative folder is made absolute against the current directory, and empty text stays
    // empty.
    if (error.isEmpty() && field.name == QLatin1String("List Database Folder") && !text.isEmpty())
        value = QVariant(QFileInfo(text).absoluteFilePath());
    // An integer is tried on the record. The value is set, then the enumeration and set accessors
    // are read, and any throw means the number is none of their words. Refresh runs either way and
    // puts the record back as it was.
    if (error.isEmpty() && field.kind == FieldKind::Integer) {
        // Enumerations and sets keep to their words.
        try {
            t.Set_Field_Value(field.name, value);
            (void)t.SubmissionMethod(), (void)t.SearchMethod(), (void)t.Registration(), (void)t.Bookkeeping(),
                (void)t.RegListSections();
        } catch (const std::exception&) {
            error = QStringLiteral("Value for \"%1\" does not fit").arg(field.name);
        }
        t.Refresh();
    }
    return value;
}

// "set FIELD [VALUE] [FIELD VALUE]...": settings of the record, in one
// transaction. A password is read from standard input, never taken from the
// command line, and is set alone. The settings of the "Tournament" dialog
// pass the dialog's checks; a check that the stored settings fail already
// (a new tournament without a name or start date) does not hold back a change
// of another setting. Settings that go together, such as the unrated mean and
// deviation, are given in one command.
// The settings "set" changes, each with the value typed on the command line
// (none for a password), or Cli_Usage_Exception. Needs no tournament, so that
// wrong usage is told before a tournament is opened or created.
std::vector<std::pair<const FieldDef*, QString>> Set_Changes(const DataDictionaryInfo& dictionary,
                                                             const QStringList& args) {
    std::vector<std::pair<const FieldDef*, QString>> changes;
    // The loop steps by two. A password uses only its name, but since it must stand alone the loop
    // ends after it.
    for (int i = 0; i < args.size(); i += 2) {
        const FieldDef* field = dictionary.Field_Named(args[i]);
        // "File Version" is treated as an unknown setting. Unknown names are quoted through
        // Quoted_Excerpt.
        if (!field || field->name == QLatin1String("File Version"))
            throw Cli_Usage_Exception{QStringLiteral("There is no setting \"%1\"; \"vantrel-cli settings\" lists them.")
                                          .arg(Quoted_Excerpt(args[i]))};
        if (Is_Password_Field(*field)) {
            // A password with anything else is refused, for example "set "Director Password" x".
            if (args.size() > 1)
                throw Cli_Usage_Exception{QStringLiteral("A password is read from standard input, never from the "
                                                         "command line.")};
            changes.emplace_back(field, QString());
        } else {
            if (i + 1 >= args.size())
                throw Cli_Usage_Exception{QStringLiteral("set needs a value for \"%1\".").arg(field->name)};
            changes.emplace_back(field, args[i + 1]);
        }
    }
    // changes has at least one entry because minArguments is 1. The fields must be all dialog
    // fields or none, so "Name" alongside a non-dialog field is refused.
    const bool dialogFields = Is_Dialog_Field(changes.front().first->name);
    for (const auto& change : changes)
        if (Is_Dialog_Field(change.first->name) != dialogFields)
            throw Cli_Usage_Exception{QStringLiteral("The settings of the Tournament dialog are set apart from "
                                                     "the others.")};
    return changes;
}

// A dictionary of its own is built, so the usage check runs with no tournament open.
void Check_Set_Usage(const QStringList& args) {
    const auto dictionary = Make_Dictionary<TournamentDictionary>();
    (void)Set_Changes(*dictionary, args);
}

int Set(CliContext& c, const QStringList& args) {
    TTournamentTable& t = c.dm.Tournament;
    // The arguments are parsed again against the open tournament's dictionary.
    auto changes = Set_Changes(t.Dictionary(), args);
    for (auto& [field, text] : changes)
        if (Is_Password_Field(*field))
            text = c.in.readLine();
    const bool dialogFields = Is_Dialog_Field(changes.front().first->name);

    std::vector<QVariant> values;
    for (const auto& [field, text] : changes) {
        QString error;
        // Every value is converted before any is applied, so the first bad value ends the command
        // with nothing stored.
        values.push_back(Is_Password_Field(*field) ? QVariant(text) : Setting_Value(t, *field, text, error));
        if (!error.isEmpty()) {
            HandleError(error);
            return Cli_Program_Error;
        }
    }
    // Passwords go through their own setters. The SMTP and proxy passwords are changed inside a
    // copy of their info and set back, so their other server settings are kept.
    const auto apply = [&] {
        for (size_t i = 0; i < changes.size(); ++i) {
            const FieldDef& field = *changes[i].first;
            const QString text = values[i].toString();
            if (field.name == QLatin1String("Director Password"))
                t.SetDirectorPassword(text);
            else if (field.name == QLatin1String("SMTP Password")) {
                SMTP_Server_Info smtp = t.SMTP();
                smtp.Password = text;
                t.SetSMTP(smtp);
            } else if (field.name == QLatin1String("Proxy Password")) {
                ProxyServerInfo proxy = t.Proxy();
                proxy.Password = text;
                t.SetProxy(proxy);
            } else
                t.Set_Field_Value(field.name, values[i]);
        }
    };

    if (dialogFields) {
        TournamentSettingsValues settings;
        try {
            // The values are applied to the record in memory only to read them back as
            // TournamentSettingsValues. Refresh then undoes them on both the success and the throw
            // path, and Save stores the copy.
            apply();
            settings = Tournament_Settings_Of(t);
        } catch (const MyException& e) {
            t.Refresh();
            HandleError(e.message());
            return Cli_Program_Error;
        }
        t.Refresh();
        // The log is opened only after the values are known to convert, so a refusal before this
        // point leaves no log entry.
        Cli_Tournament_Log log(c);
        if (!log.OK())
            return Cli_Program_Error;
        TournamentSettings::SaveResult result;
        try {
            result =
                TournamentSettings::Save(settings, c.dm, log.Log(), TournamentSettings::SaveChecks::Those_That_Held);
        } catch (const MyException& e) {
            HandleError(e.message());
            return Cli_Program_Error;
        }
        if (!result.saved()) {
            HandleError(result.error);
            return Cli_Program_Error;
        }
        // Save's messages are printed only when the save succeeded.
        for (const QString& message : result.messages)
            c.out << message << '\n';
        return Cli_Success;
    }

    try {
        // Settings outside the dialog are posted directly. A throw before Commit leaves the
        // database as it was.
        Transaction transaction(c.dm.MainDatabase);
        apply();
        t.Post(transaction);
        transaction.Commit();
    } catch (const MyException& e) {
        HandleError(e.message());
        return Cli_Program_Error;
    }
    return Cli_Success;
}

// "stats": the tournament's statistics.
int Stats(CliContext& c, const QStringList&) {
    for (const QString& line : Format_Statistics(Compute_Tournament_Statistics(c.dm.Tables())))
        c.out << line << '\n';
    return Cli_Success;
}

// "players": a line per player: ID, name, rating and deviation, club.
int Players(CliContext& c, const QStringList&) {
    using P = TVantrelPlayerTable;
    // Players are listed in ID order.
    for (const Record& player : c.dm.Player.Records(P::Fields().By_ID)) {
        const qint64 club = P::Club(player);
        QString clubText = P::DrawClub(player);
        // The club's name and ID are shown only for a set club with the club table open; otherwise
        // DrawClub's text is shown.
        if (club != 0 && c.dm.Club.IsOpen())
            clubText = c.dm.Club.Name_And_ID_Of(club);
        c.out << int(P::ID(player)) << '\t' << P::PName(player) << '\t'
              << P::Never_Blank_Rating_St_Dev_Word(player) << '\t' << clubText << '\n';
    }
    return Cli_Success;
}

// "events": a line per event: ID, name, format, limits, entries.
int Events(CliContext& c, const QStringList&) {
    for (const Record& event : c.dm.Event.Records(TVantrelEventTable::Fields().By_ID)) {
        // Limits are added only when present, so an event with none has an empty column.
        QStringList limits;
        if (!TVantrelEventTable::RatingWord(event).isEmpty())
            limits << QStringLiteral("rating ") + TVantrelEventTable::RatingWord(event);
        if (!TVantrelEventTable::Team_Rating_Word(event).isEmpty())
            limits << QStringLiteral("team ") + TVantrelEventTable::Team_Rating_Word(event);
        if (!TVantrelEventTable::AgeWord(event).isEmpty())
            limits << QStringLiteral("age ") + TVantrelEventTable::AgeWord(event);
        const Event_Gender_Type gender = TVantrelEventTable::Gender(event);
        // AnyGender adds no limit.
        if (gender != Event_Gender_Type::AnyGender)
            limits << Event_Gender_Word(gender);
        c.out << int(TVantrelEventTable::ID(event)) << '\t' << TVantrelEventTable::EName(event) << '\t'
              << (TVantrelEventTable::Doubles(event) ? QStringLiteral("Doubles ") : QStringLiteral("Singles "))
              << Event_Format_Word(TVantrelEventTable::Format(event)) << '\t'
              << limits.join(QStringLiteral(", ")) << '\t' << int(TVantrelEventTable::Entries(event)) << '\n';
    }
    return Cli_Success;
}

} // namespace

// set's maxArguments 40 allows up to 20 field and value pairs.
std::vector<CliCommand> Tournament_Commands() {
    return {
        {.name = QStringLiteral("info"),
         .summary = QStringLiteral("start the tournament and show its name, dates and folders"),
         .run = &Info},
        {.name = QStringLiteral("settings"), .summary = QStringLiteral("show every tournament setting"), .run = &Settings},
        {.name = QStringLiteral("set"),
         .arguments = QStringLiteral("FIELD [VALUE] [FIELD VALUE]..."),
         .summary = QStringLiteral("change settings (a password is read from standard input)"),
         .minArguments = 1,
         .maxArguments = 40,
         .run = &Set,
         .checkUsage = &Check_Set_Usage},
        {.name = QStringLiteral("stats"), .summary = QStringLiteral("show the tournament's statistics"), .run = &Stats},
        {.name = QStringLiteral("players"),
         .summary = QStringLiteral("list the players: ID, name, rating, club"),
         .run = &Players},
        {.name = QStringLiteral("events"),
         .summary = QStringLiteral("list the events: ID, name, format, limits, entries"),
         .run = &Events},
    };
}
