#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A certificate authority of the test's own and the server certificates it signed, made with
// the openssl command when the test starts. All server certificates share one key.
struct TestCertificates {
    QSslCertificate authority;
    QSslCertificate server;          // names 127.0.0.1 and localhost
    QSslCertificate otherNameServer; // names other.example only
    QSslCertificate localhostServer; // names localhost only
    QSslCertificate addressServer;   // names 127.0.0.1 only
    QSslKey serverKey;
};

// Ends the test program with openssl's message if a step fails.
TestCertificates makeTestCertificates();
