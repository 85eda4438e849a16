/*
 * Adds the test authority to the process-wide default SSL configuration and puts the earlier
 * configuration back on destruction, so nested objects must be destroyed in reverse order.
 */
#include "trusted_authority.h"

#include "await_task.h"

#include <QSslCertificate>
#include <stdexcept>

TrustedAuthority::TrustedAuthority()
{
    detail::application();
    previous_ = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> certificate =
        QSslCertificate::fromData(QByteArray::fromStdString(authority_.certificate()), QSsl::Pem);
    // Unreadable PEM gives an empty list, not an exception. Throwing here leaves the default
    // untouched, which matters because the destructor does not run after a failed constructor.
    if (certificate.size() != 1) {
        throw std::runtime_error("the test authority's certificate does not load");
    }
    QSslConfiguration trusting = previous_;
    trusting.addCaCertificates(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustedAuthority::~TrustedAuthority()
{
    QSslConfiguration::setDefaultConfiguration(previous_);
}
