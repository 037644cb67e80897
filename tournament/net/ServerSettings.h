#pragma once

#include <QString>

// How the program reaches a mail server and a proxy: plain values, whoever
// keeps them (the tournament's settings keep both, their passwords scrambled).

struct SMTP_Server_Info {
    QString Server;
    int Port = 25;
    bool UseAuthentication = false;
    bool UseTLS = false;
    QString Username;
    QString Password;  // plain
};

struct ProxyServerInfo {
    bool Use = false;
    QString Server;
    int Port = 8080;
    QString Username;
    QString Password;  // plain
};
