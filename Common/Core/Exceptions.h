/*
 * Declares the program's exception types and the macros that raise them. MyException,
 * Internal_Error and Range_Error each keep a QString message next to a byte array whose data
 * what() returns. The pointer from what() therefore lives only as long as the exception object.
 * VANTREL_ASSERT and VANTREL_FAIL pass the calling site's __FILE__ and __LINE__ to
 * Raise_Internal_Error, which never returns. VANTREL_OPERATION_EXCEPTION stamps out a MyException
 * subclass whose message is a fixed prefix followed by the operation name; the classes written out
 * by hand take further arguments.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The program's exceptions. Every exception meant for a caller derives from
// MyException; its message names the operation in which the fault was found.
// Internal_Error (raised by VANTREL_ASSERT) and Range_Error are faults of the
// program itself: nothing catches them short of the crash report.

class MyException : public std::exception {
public:
    explicit MyException(QString message);
    const QString& message() const noexcept { return message_; }
    // Returns the stored bytes instead of converting message_ on each call, so it allocates
    // nothing and can keep the noexcept that std::exception requires.
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    // Backing store for the pointer what() returns; it must not change while a caller may hold
    // that pointer.
    QByteArray utf8_;
};

// An assertion of the program's own logic: a message, the source file and line.
class Internal_Error : public std::exception {
public:
    Internal_Error(QString message, const char* file, int line);
    const QString& message() const noexcept { return message_; }
    const char* file() const noexcept { return file_; }
    int line() const noexcept { return line_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    // Held as a bare pointer; through the macros it is __FILE__, a string literal of static
    // storage, so it outlives the exception.
    const char* file_;
    int line_;
    QByteArray utf8_;
};

// A value outside the range of its type, or an index outside a container.
class Range_Error : public std::exception {
public:
    explicit Range_Error(QString message);
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Being [[noreturn]] lets VANTREL_FAIL end a non-void function, or a default branch, without a
// return statement after it.
[[noreturn]] void Raise_Internal_Error(const QString& message, const char* file, int line);

#define VANTREL_FAIL(message) ::Raise_Internal_Error((message), __FILE__, __LINE__)
// The do-while(false) wrapper makes the macro a single statement, so it behaves after an unbraced
// if followed by else. The condition is parenthesised before negation, and message is evaluated
// only when the condition fails.
#define VANTREL_ASSERT(condition, message)                                                                   \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::Raise_Internal_Error((message), __FILE__, __LINE__);                                           \
    } while (false)

// Exceptions whose message is a fixed text followed by the operation's name.
#define VANTREL_OPERATION_EXCEPTION(Name, Text)                                                              \
    class Name : public MyException {                                                                        \
    public:                                                                                                  \
        explicit Name(const QString& operation) : MyException(QStringLiteral(Text) + operation) {}           \
    };

// Shared core.
class Active_Range_Exception : public MyException {
public:
    Active_Range_Exception(const QString& operation, const QString& table, const QString& index);
};
// Inherits MyException's constructor, so its message is given whole, with no operation prefix.
class Bad_OpenSSL_Verion : public MyException {
public:
    using MyException::MyException;
};
// For example, Call_To_Exception(QStringLiteral("Open")) carries the message "Call to " + "Open",
// that is "Call to Open".
VANTREL_OPERATION_EXCEPTION(Call_To_Exception, "Call to ")
VANTREL_OPERATION_EXCEPTION(Interface_Not_Supported_Exception, "Interface not supported in ")
class Not_In_Transaction_Exception : public MyException {
public:
    Not_In_Transaction_Exception(const QString& operation, const QString& table);
};
class Table_In_Edit_Mode_Exception : public MyException {
public:
    Table_In_Edit_Mode_Exception(const QString& operation, const QString& table);
};
class Unexpected_Field_Name_Exception : public MyException {
public:
    // Unlike the neighbouring constructors, the field name comes before the operation, so
    // arguments passed in the usual operation-first order compile but swap the two.
    Unexpected_Field_Name_Exception(const QString& field, const QString& operation);
};
VANTREL_OPERATION_EXCEPTION(Unexpected_Sender_Exception, "Unexpected sender in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Club_Status_Exception, "Unknown club status in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Data_Set_Type_Exception, "Unknown data-set type in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Font_Style_Exception, "Unknown font style in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Gender_Exception, "Unknown gender in ")
VANTREL_OPERATION_EXCEPTION(Unknown_List_Import_Source_Exception, "Unknown list import source in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Message_Type_Exception, "Unknown message type in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Organization_Exception, "Unknown organization in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Sort_Order_Exception, "Unknown sort order in ")
class Unknown_Sport_Exception : public MyException {
public:
    // The sport arrives as an int, so an out-of-range value can be reported.
    Unknown_Sport_Exception(const QString& operation, int sport);
};
VANTREL_OPERATION_EXCEPTION(Unknown_Submission_Methodology_Exception, "Unknown submission methodology in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Table_Type_Exception, "Unknown table type in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Table_Version_Location_Exception, "Unknown table-version-location value in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Text_Alignment_Exception, "Unknown text alignment in ")

// Tournament.
VANTREL_OPERATION_EXCEPTION(Unexpected_Draw_Add_State_Exception, "Unexpected draw-add state value in ")
VANTREL_OPERATION_EXCEPTION(Unexpected_Draw_Status_Exception, "Unexpected draw status in ")
VANTREL_OPERATION_EXCEPTION(Unexpected_Item_Index_Exception, "Unexpected item-index value in ")
VANTREL_OPERATION_EXCEPTION(Unexpected_Match_Card_Type_Exception, "Unexpected match-card type in ")
VANTREL_OPERATION_EXCEPTION(Unexpected_Match_Status_Exception, "Unexpected match status in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Advance_Number_Exception, "Unknown advance number type in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Coord_Type_Exception, "Unknown coordinate type in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Draw_Status_Exception, "Unknown draw status in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Event_Format_Exception, "Unknown event format in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Event_Stage_Exception, "Unknown event stage in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Event_Gender_Exception, "Unknown event gender in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Event_Match_Format_Exception, "Unknown event match format in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Match_Card_Type_Exception, "Unknown card type in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Match_Status_Exception, "Unknown match status in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Membership_Exception, "Unknown USATT membership in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Player_Status_Exception, "Unknown player status in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Player_Status_Display_Exception, "Unknown player status display in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Playing_Status_Exception, "Unknown playing status in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Registration_Frequency_Exception, "Unknown registration frequency in ")
VANTREL_OPERATION_EXCEPTION(Unknown_Search_Methodology_Exception, "Unknown search methodology in ")
