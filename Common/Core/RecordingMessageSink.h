#pragma once

#include "Common/Core/Messages.h"

#include <QString>
#include <QStringList>
#include <vector>

// A message sink for tests: installs itself for its lifetime (restoring the
// sink it replaced afterwards) and keeps every message in the final form the
// user would have seen.
class RecordingMessageSink : public MessageSink {
public:
    struct Message {
        QString text;
        MessageKind kind;
        bool friendly;
    };

    RecordingMessageSink() : previous_(Install_Message_Sink(this)) {}
    ~RecordingMessageSink() override { Install_Message_Sink(previous_); }
    RecordingMessageSink(const RecordingMessageSink&) = delete;
    RecordingMessageSink& operator=(const RecordingMessageSink&) = delete;

    void Show(const QString& text, MessageKind kind, bool friendly) override {
        messages_.push_back({text, kind, friendly});
    }
    void Restore_Normal_Cursor() override { ++cursor_restores_; }

    const std::vector<Message>& Messages() const { return messages_; }
    // The texts of all messages, or of the errors only.
    QStringList Texts() const { return Texts_Of(nullptr); }
    QStringList Errors() const {
        const MessageKind error = MessageKind::Error;
        return Texts_Of(&error);
    }
    QStringList Information() const {
        const MessageKind information = MessageKind::Information;
        return Texts_Of(&information);
    }
    bool Empty() const { return messages_.empty(); }
    int Cursor_Restores() const { return cursor_restores_; }
    void Clear() {
        messages_.clear();
        cursor_restores_ = 0;
    }

private:
    QStringList Texts_Of(const MessageKind* kind) const {
        QStringList texts;
        for (const Message& m : messages_)
            if (!kind || m.kind == *kind)
                texts << m.text;
        return texts;
    }

    MessageSink* previous_;
    std::vector<Message> messages_;
    int cursor_restores_ = 0;
};
