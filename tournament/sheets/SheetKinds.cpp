/*
 * Maps each event format to its kind object through that sheet class's TheKind; a format outside
 * the four cases throws Unknown_Event_Format_Exception.
 */
#include "tournament/sheets/RRSheet.h"
#include "tournament/sheets/SESheet.h"
#include "tournament/sheets/SheetInfo.h"
#include "tournament/sheets/TwoStageSheets.h"

const SheetKind& SheetClass(EventFormat format) {
    switch (format) {
    case EventFormat::PureSE:
        return SE_Sheet::TheKind();
    case EventFormat::RR_To_SE:
        return RR_To_SE_Sheet::TheKind();
    case EventFormat::PureRR:
        return RR_Sheet::TheKind();
    case EventFormat::RR_To_RR:
        return RR_To_RR_Sheet::TheKind();
    }
    throw Unknown_Event_Format_Exception(QStringLiteral("SheetClass"));
}
