/*
 * Holds the fixed source texts for US states, Canadian provinces and countries, the postal-code
 * patterns grouped by pattern, and the function that checks a code against a pattern. Each
 * accessor builds its value once in a function-local static and returns a reference, so all
 * callers share one copy. Stored_Postal_Code_Patterns turns the raw PatternSources rows into
 * pattern/country-list pairs. A pattern starting with "*" names the country whose pattern applies,
 * and Great Britain's pattern comes from its own function. Postal_Code_Matches anchors the
 * pattern, asserts that it compiles and refuses trailing line breaks before it matches.
 */
#include "Common/Core/TerritoryLists.h"

#include "Common/Core/Exceptions.h"

#include <QRegularExpression>

// Written in abbreviation order, each item being the abbreviation, one blank and the full name; 62
// items, armed-forces codes and territories included.
const QString& US_State_List() {
    static const QString list = QString::fromUtf8(
        "AA Armed Forces the Americas;AE Armed Forces Europe;AK Alaska;AL Alabama;"
        "AP Armed Forces Pacific;AR Arkansas;AS American Samoa;AZ Arizona;CA California;CO Colorado;"
        "CT Connecticut;DC District of Columbia;DE Delaware;FL Florida;"
        "FM Federated States of Micronesia;GA Georgia;GU Guam;HI Hawaii;IA Iowa;ID Idaho;IL Illinois;"
        "IN Indiana;KS Kansas;KY Kentucky;LA Louisiana;MA Massachusetts;MD Maryland;ME Maine;"
        "MH Marshall Islands;MI Michigan;MN Minnesota;MO Missouri;MP Northern Mariana Islands;"
        "MS Mississippi;MT Montana;NC North Carolina;ND North Dakota;NE Nebraska;NH New Hampshire;"
        "NJ New Jersey;NM New Mexico;NV Nevada;NY New York;OH Ohio;OK Oklahoma;OR Oregon;"
        "PA Pennsylvania;PR Puerto Rico;PW Palau;RI Rhode Island;SC South Carolina;SD South Dakota;"
        "TN Tennessee;TX Texas;UT Utah;VA Virginia;VI Virgin Islands of the U.S.;VT Vermont;"
        "WA Washington;WI Wisconsin;WV West Virginia;WY Wyoming");
    return list;
}

// Thirteen provinces and territories, also in abbreviation order.
const QString& Canadian_Province_List() {
    static const QString list = QString::fromUtf8(
        "AB Alberta;BC British Columbia;MB Manitoba;NB New Brunswick;NL Newfoundland and Labrador;"
        "NS Nova Scotia;NT Northwest Territories;NU Nunavut;ON Ontario;PE Prince Edward Island;"
        "QC Quebec;SK Saskatchewan;YT Yukon");
    return list;
}

// Parsed as UTF-8 because names such as Curaçao and São Tomé hold accented letters. The text is
// ordered by abbreviation, not by name; the test expects the combo list to sort the full names
// instead.
const QString& Country_List() {
    static const QString list = QString::fromUtf8(
        "AFG Afghanistan;AHO Netherlands Antilles;ALB Albania;ALG Algeria;AND Andorra;ANG Angola;"
        "ANT Antigua and Barbuda;ARG Argentina;ARM Armenia;ARU Aruba;ASA American Samoa;AUS Australia;"
        "AUT Austria;AZE Azerbaijan;BAH Bahamas;BAN Bangladesh;BAR Barbados;BDI Burundi;BEL Belgium;"
        "BEN Benin;BER Bermuda;BHU Bhutan;BIH Bosnia and Herzegovina;BIZ Belize;BLR Belarus;"
        "BOL Bolivia;BOT Botswana;BRA Brazil;BRN Bahrain;BRU Brunei;BUL Bulgaria;BUR Burkina Faso;"
        "CAF Central African Republic;CAM Cambodia;CAN Canada;CAY Cayman Islands;"
        "CGO Republic of the Congo;CHA Chad;CHI Chile;CHN China;CIV Ivory Coast;CMR Cameroon;"
        "COD Democratic Republic of the Congo;COK Cook Islands;COL Colombia;COM Comoros;CPV Cape Verde;"
        "CRC Costa Rica;CRO Croatia;CUB Cuba;CUW Curaçao;CYP Cyprus;CZE Czech Republic;DEN Denmark;"
        "DJI Djibouti;DMA Dominica;DOM Dominican Republic;ECU Ecuador;EGY Egypt;ENG England;"
        "ERI Eritrea;ESA El Salvador;ESP Spain;EST Estonia;ETH Ethiopia;FIJ Fiji;FIN Finland;"
        "FLK Falkland Islands;FRA France;FRG Germany F.R.;FRO Faroe Islands;"
        "FSM Federated States of Micronesia;GAB Gabon;GAM The Gambia;GBR Great Britain;"
        "GBS Guinea-Bissau;GDR Germany D.R.;GEO Georgia;GEQ Equatorial Guinea;GER Germany;GGY Guernsey;"
        "GHA Ghana;GIB Gibraltar;GRE Greece;GRN Grenada;GUA Guatemala;GUI Guinea;GUM Guam;GUY Guyana;"
        "HAI Haiti;HKG Hong Kong;HON Honduras;HUN Hungary;IMN Isle of Man;INA Indonesia;IND India;"
        "IRI Iran;IRL Ireland;IRQ Iraq;ISL Iceland;ISR Israel;ISV Virgin Islands;ITA Italy;"
        "IVB British Virgin Islands;JAM Jamaica;JEY Jersey;JOR Jordan;JPN Japan;KAZ Kazakhstan;"
        "KEN Kenya;KGZ Kyrgyzstan;KIR Kiribati;KOR South Korea;KOS Kosovo;KSA Saudi Arabia;KUW Kuwait;"
        "LAO Laos;LAT Latvia;LBA Libya;LBN Lebanon;LBR Liberia;LCA Saint Lucia;LES Lesotho;"
        "LIE Liechtenstein;LTU Lithuania;LUX Luxembourg;MAC Macau;MAD Madagascar;MAR Morocco;"
        "MAS Malaysia;MAW Malawi;MDA Moldova;MDV Maldives;MEX Mexico;MGL Mongolia;MHL Marshall Islands;"
        "MKD North Macedonia;MLI Mali;MLT Malta;MNE Montenegro;MON Monaco;MOZ Mozambique;MRI Mauritius;"
        "MSR Montserrat;MTN Mauritania;MYA Myanmar;NAM Namibia;NCA Nicaragua;NED Netherlands;NEP Nepal;"
        "NFK Norfolk Island;NGR Nigeria;NIG Niger;NIR Northern Ireland;NIU Niue;NOR Norway;NRU Nauru;"
        "NZL New Zealand;OMA Oman;PAK Pakistan;PAN Panama;PAR Paraguay;PER Peru;PHI Philippines;"
        "PLE Palestine;PLW Palau;PNG Papua New Guinea;POL Poland;POR Portugal;PRK North Korea;"
        "PUR Puerto Rico;QAT Qatar;ROU Romania;RSA South Africa;RUS Russia;RWA Rwanda;SAM Samoa;"
        "SCG Serbia and Montenegro;SCO Scotland;SEN Senegal;SEY Seychelles;SGP Singapore;"
        "SKN Saint Kitts and Nevis;SLE Sierra Leone;SLO Slovenia;SMR San Marino;SOL Solomon Islands;"
        "SOM Somalia;SRB Serbia;SRI Sri Lanka;SSD South Sudan;STP São Tomé and Príncipe;SUD Sudan;"
        "SUI Switzerland;SUR Suriname;SVK Slovakia;SWE Sweden;SWZ Eswatini;SYR Syria;TAN Tanzania;"
        "TCA Turks and Caicos;TCH Czechoslovakia;TGA Tonga;THA Thailand;TJK Tajikistan;TKL Tokelau;"
        "TKM Turkmenistan;TLS East Timor;TOG Togo;TPE Chinese Taipei;TTO Trinidad and Tobago;"
        "TUN Tunisia;TUR Turkey;TUV Tuvalu;UAE United Arab Emirates;UGA Uganda;UKR Ukraine;URS USSR;"
        "URU Uruguay;USA United States;UZB Uzbekistan;VAN Vanuatu;VEN Venezuela;VIE Vietnam;"
        "VIN Saint Vincent and the Grenadines;WAL Wales;YEM Yemen;YUG Yugoslavia;ZAM Zambia;"
        "ZIM Zimbabwe");
    return list;
}
namespace {

// A pattern and its countries as one text: the countries separated by blanks.
struct Pattern_Source {
    // Either a regular expression for the whole code, left unanchored here, or "*" followed by the
    // abbreviation of the country whose pattern applies.
    const char* pattern;
    // Abbreviations separated by blanks; the split skips empty parts, so extra blanks do no harm.
    const char* countries;
};

// Rows are written into the country table in this order. A country missing from every row, such as
// ANG or GBR, stores no pattern. Because matching anchors the whole pattern, the USA row accepts
// "12345" and "12345-6789" but refuses "12345-678", and the LCA row requires exactly two blanks,
// so "LC05  106" passes and "LC05 106" fails.
const Pattern_Source PatternSources[] = {
    {R"(\d{5})", "ALG BHU BIH CRO CUB DJI DOM EGY ESP EST FIN GER GUA HON INA IRQ ITA JOR "
                 "KEN KOR KOS KSA KUW LAO LTU MAR MAS MDV MEX MGL MYA NAM NCA NEP PAK SCG "
                 "SEN SRI SUD THA TUR UKR URU YUG ZAM"},
    {R"(\d{4})", "AFG ALB AUS AUT AZE BAN BEL BUL CPV CYP DEN ETH GBS GEO HAI HUN LBR LUX "
                 "MDA MKD MOZ NIG NOR NZL PAN PAR PHI RSA SLO SUI TUN VEN"},
    {R"(\d{6})", "BLR CHN COL ECU IND KAZ KGZ MAW NGR ROU RUS SGP TJK TKM TTO UZB"},
    {R"(*GBR)", "ENG GGY IMN JEY NIR SCO WAL"},
    {R"(\d{3})", "GUI ISL LES MAD PLE PNG"},
    {R"(\d{3} ?\d{2})", "CZE GRE SVK SWE TCH"},
    {R"(*NED)", "AHO CUW"},
    {R"(\d{5,6})", "CAM SRB"},
    {R"(\d{7})", "CHI COD"},
    {R"(*GER)", "FRG GDR"},
    {R"(*DEN)", "FRO"},
    {R"(*RUS)", "URS"},
    {R"(AD[1-7]0\d)", "AND"},
    {R"(((?:[A-HJ-NP-Z])?\d{4})([A-Z]{3})?)", "ARG"},
    {R"((?:37)?\d{4})", "ARM"},
    {R"((96799)(?:[ \-](\d{4}))?)", "ASA"},
    {R"(BB\d{5})", "BAR"},
    {R"([A-Z]{2} ?[A-Z0-9]{2})", "BER"},
    {R"(\d{5}-?\d{3})", "BRA"},
    {R"((?:1[0-2]|[1-9])\d{2})", "BRN"},
    {R"([A-Z]{2} ?\d{4})", "BRU"},
    {R"([ABCEGHJKLMNPRSTVXY]\d[ABCEGHJ-NPRSTV-Z] ?\d[ABCEGHJ-NPRSTV-Z]\d)", "CAN"},
    {R"(KY\d-\d{4})", "CAY"},
    {R"(\d{4,5}|\d{3}-\d{4})", "CRC"},
    {R"(CP [1-3][1-7][0-2]\d)", "ESA"},
    {R"(F1QQ 1ZZ)", "FLK"},
    {R"(\d{2} ?\d{3})", "FRA"},
    {R"((9694[1-4])(?:[ \-](\d{4}))?)", "FSM"},
    {R"([A-Z][\dA-Z]\d{3,5})", "GHA"},
    {R"(GX11 1AA)", "GIB"},
    {R"((969(?:[12]\d|3[12]))(?:[ \-](\d{4}))?)", "GUM"},
    {R"(999077)", "HKG"},
    {R"(\d{5}-?\d{5})", "IRI"},
    {R"([\dA-Z]{3} ?[\dA-Z]{4})", "IRL"},
    {R"(\d{5}(?:\d{2})?)", "ISR"},
    {R"((008(?:(?:[0-4]\d)|(?:5[01])))(?:[ \-](\d{4}))?)", "ISV"},
    {R"(VG\d{4})", "IVB"},
    {R"(\d{3}-?\d{4})", "JPN"},
    {R"(KI\d{4})", "KIR"},
    {R"(LV-\d{4})", "LAT"},
    {R"((?:\d{4})(?: ?(?:\d{4}))?)", "LBN"},
    {R"(LC\d{2}  \d{3})", "LCA"},
    {R"(948[5-9]|949[0-8])", "LIE"},
    {R"(999078)", "MAC"},
    {R"((969[67]\d)(?:[ \-](\d{4}))?)", "MHL"},
    {R"([A-Z]{3} ?\d{2,4})", "MLT"},
    {R"(8\d{4})", "MNE"},
    {R"(980\d{2})", "MON"},
    {R"(\d{3}(?:\d{2}|[A-Z]{2}\d{3}))", "MRI"},
    {R"(MSR \d{4})", "MSR"},
    {R"([1-9]\d{3} ?(?:[A-RT-Z][A-Z]|S[BCE-RT-Z]))", "NED"},
    {R"(2899)", "NFK"},
    {R"(9974)", "NIU"},
    {R"(NRU68)", "NRU"},
    {R"((?:PC )?\d{3})", "OMA"},
    {R"((?:LIMA \d{1,2}|CALLAO 0?\d)|[0-2]\d{4})", "PER"},
    {R"((969(?:39|40))(?:[ \-](\d{4}))?)", "PLW"},
    {R"(\d{2}-\d{3})", "POL"},
    {R"(\d{4}-\d{3})", "POR"},
    {R"((00[679]\d{2})(?:[ \-](\d{4}))?)", "PUR"},
    {R"(AS 96799)", "SAM"},
    {R"(KN\d{4})", "SKN"},
    {R"(4789\d)", "SMR"},
    {R"([A-Z]{2} ?\d{5})", "SOM"},
    {R"([HLMS]\d{3})", "SWZ"},
    {R"(\d{4,5})", "TAN"},
    {R"(TKCA 1ZZ)", "TCA"},
    {R"(\d{3}(?:\d{2,3})?)", "TPE"},
    {R"(\d{5}(?:-\d{4})?)", "USA"},
    {R"(\d{5}\d?)", "VIE"},
    {R"(VC\d{4})", "VIN"},
};

} // namespace

// The lambda runs only on the first call, and C++ static initialisation keeps it to once even with
// concurrent callers. fromLatin1 is enough because every pattern and code here is plain ASCII.
const QVector<Stored_Postal_Code_Pattern>& Stored_Postal_Code_Patterns() {
    static const QVector<Stored_Postal_Code_Pattern> patterns = [] {
        QVector<Stored_Postal_Code_Pattern> result;
        for (const Pattern_Source& source : PatternSources)
            result.append({QString::fromLatin1(source.pattern),
                           QString::fromLatin1(source.countries).split(u' ', Qt::SkipEmptyParts)});
        return result;
    }();
    return patterns;
}

// Three alternatives: "GIR 0AA", a listed area code followed by a district and a
// digit-plus-two-letter inward part, or "BFPO" with up to four digits. The blank is optional in
// each. For example, "SW1A 1AA" reads as SW, 1, A, blank, 1, AA. The last two letters may not be
// C, I, K, M or V.
const QString& Great_Britain_Postal_Code_Pattern() {
    static const QString pattern = QString::fromLatin1(
        R"(GIR ?0AA|(?:(?:AB|AL|B|BA|BB|BD|BF|BH|BL|BN|BR|BS|BT|BX|CA|CB|CF|CH|CM|CO|CR|CT|CV|CW|DA|DD|)"
        R"(DE|DG|DH|DL|DN|DT|DY|E|EC|EH|EN|EX|FK|FY|G|GL|GY|GU|HA|HD|HG|HP|HR|HS|HU|HX|IG|IM|IP|IV|JE|)"
        R"(KA|KT|KW|KY|L|LA|LD|LE|LL|LN|LS|LU|M|ME|MK|ML|N|NE|NG|NN|NP|NR|NW|OL|OX|PA|PE|PH|PL|PO|PR|)"
        R"(RG|RH|RM|S|SA|SE|SG|SK|SL|SM|SN|SO|SP|SR|SS|ST|SW|SY|TA|TD|TF|TN|TQ|TR|TS|TW|UB|W|WA|WC|WD|)"
        R"(WF|WN|WR|WS|WV|YO|ZE)(?:\d[\dA-Z]? ?\d[ABD-HJLN-UW-Z]{2}))|BFPO ?\d{1,4})");
    return pattern;
}

bool Postal_Code_Matches(const QString& postalCode, const QString& pattern) {
    // Anchored as a whole: top-level alternatives are tied to both ends, and
    // the end is the true end of the text, never before a final line feed.
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    // A pattern that fails to compile is reported with its text and Qt's error string; otherwise
    // it would silently never match.
    VANTREL_ASSERT(expression.isValid(), QStringLiteral("Bad postal code pattern \"") + pattern +
                                             QStringLiteral("\": ") + expression.errorString());
    // A trailing carriage return is refused too, whatever the pattern would allow; for example,
    // "12345\n" fails for USA.
    if (postalCode.endsWith(u'\n') || postalCode.endsWith(u'\r'))
        return false;
    return expression.match(postalCode).hasMatch();
}

// Exact comparison: "usa" or "can" in lowercase gives false.
bool Is_USA_Or_Canada(const QString& country) {
    return country == QLatin1String("USA") || country == QLatin1String("CAN");
}
