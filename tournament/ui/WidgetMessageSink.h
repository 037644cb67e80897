#pragma once

#include "Common/Core/Messages.h"

class QWidget;

// Shows the program's messages in modal message windows. An error beeps; a
// friendly message does not, and its Close button is the default button.
// Texts are always shown as plain text: many come from outside (file lines,
// names, server replies).
class WidgetMessageSink : public MessageSink {
public:
    explicit WidgetMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
    void Show(const QString& text, MessageKind kind, bool friendly) override;
    void Restore_Normal_Cursor() override;

private:
    QWidget* parent_;
};
