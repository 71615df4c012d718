/*
 * Creates a small certificate authority and four server certificates by running the openssl
 * command in a temporary directory, then loads the results into Qt objects. Later steps read files
 * that earlier ones wrote, so the order is fixed: authority, server key, then for each certificate
 * an extension file, a request and the signing. The directory goes away on return, by which time
 * everything is in memory. A failed step ends the program through qFatal, so the caller gets a
 * complete set or nothing.
 */
#include "tls_test_certificates.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void runOpenssl(const QString& directory, const QStringList& arguments) {
    QProcess openssl;
    // File names in the arguments are relative and resolve here; without this openssl would look
    // in the directory the test was started from.
    openssl.setWorkingDirectory(directory);
    openssl.start(QStringLiteral("openssl"), arguments);
    // waitForFinished also returns false when the program cannot be started, so a machine without
    // openssl ends here. The -1 lifts the default limit of 30 seconds.
    if (!openssl.waitForFinished(-1) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        qFatal("openssl %s failed: %s", qPrintable(arguments.join(' ')),
               openssl.readAllStandardError().constData());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The file is closed when this returns, so the openssl run that follows finds all the bytes. A
// short write counts as a failure.
void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Signs a server certificate for the request with the given extensions.
void signServerCertificate(const QString& directory, const QString& subject,
                           const QByteArray& alternativeNames, const QString& out,
                           const QString& serial) {
    // Helper files take their names from out: server.pem gets server.pem.ext and server.pem.csr,
    // so the certificates do not overwrite one another's files.
    const QString extensions = out + QStringLiteral(".ext");
    writeFile(directory + '/' + extensions, "basicConstraints=critical,CA:FALSE\n"
                                            "keyUsage=critical,digitalSignature\n"
                                            "extendedKeyUsage=serverAuth\n"
                                            "subjectAltName=" +
                                                alternativeNames + "\n");
    const QString request = out + QStringLiteral(".csr");
    runOpenssl(directory, {"req", "-new", "-key", "server.key", "-subj", subject, "-out", request});
    // Serials must differ under one issuer; the callers pass 2 to 5.
    runOpenssl(directory,
               {"x509", "-req", "-in", request, "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial",
                serial, "-days", "2", "-extfile", extensions, "-out", out});
}

} // namespace

TestCertificates makeTestCertificates() {
    QTemporaryDir directory;
    if (!directory.isValid())
        qFatal("no temporary directory");
    const QString path = directory.path();
    // Without -nodes openssl would encrypt the new key and ask for a passphrase.
    const QStringList ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                               "-nodes"};

    runOpenssl(path, QStringList{"req", "-x509"} + ecKey +
                         QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                                     "/CN=Paginox Test Authority", "-addext",
                                     "basicConstraints=critical,CA:TRUE", "-addext",
                                     "keyUsage=critical,keyCertSign,cRLSign"});
    runOpenssl(path, {"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", "server.key"});
    signServerCertificate(path, "/CN=127.0.0.1", "IP:127.0.0.1,DNS:localhost", "server.pem", "2");
    signServerCertificate(path, "/CN=other.example", "DNS:other.example", "other.pem", "3");
    signServerCertificate(path, "/CN=localhost", "DNS:localhost", "localhost.pem", "4");
    signServerCertificate(path, "/CN=127.0.0.1", "IP:127.0.0.1", "address.pem", "5");

    TestCertificates certificates;
    certificates.authority = QSslCertificate(readFile(path + "/ca.pem"));
    certificates.server = QSslCertificate(readFile(path + "/server.pem"));
    certificates.otherNameServer = QSslCertificate(readFile(path + "/other.pem"));
    certificates.localhostServer = QSslCertificate(readFile(path + "/localhost.pem"));
    certificates.addressServer = QSslCertificate(readFile(path + "/address.pem"));
    certificates.serverKey = QSslKey(readFile(path + "/server.key"), QSsl::Ec);
    // Data Qt cannot parse gives a null object, not an error, so the failure has to be looked for
    // here.
    if (certificates.authority.isNull() || certificates.server.isNull() ||
        certificates.otherNameServer.isNull() || certificates.localhostServer.isNull() ||
        certificates.addressServer.isNull() || certificates.serverKey.isNull())
        qFatal("openssl wrote something Qt cannot read");
    return certificates;
}
