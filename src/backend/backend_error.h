#pragma once

#include <exception>
#include <initializer_list>

// What the backend client itself detects. Failures of the network and of JSON decoding are not
// wrapped in it: they travel as TransportError and Json::DecodingError.
class BackendError : public std::exception {
public:
    enum class Case {
        http,            // a reply's status lies outside 200-299; status() tells which
        configuration,   // a request URL cannot be formed from the configuration
        invalidResponse, // a reply or callback that cannot be used, or a failed random source
        signedOut,       // no session, or the backend rejected it and it was cleared
        denied,          // the user's profile, permissions or vault state do not admit the user
        keychain,        // the session store failed or did not answer in time
    };

    static BackendError http(int status) { return BackendError(Case::http, status); }
    static BackendError configuration() { return BackendError(Case::configuration); }
    static BackendError invalidResponse() { return BackendError(Case::invalidResponse); }
    static BackendError signedOut() { return BackendError(Case::signedOut); }
    static BackendError denied() { return BackendError(Case::denied); }
    static BackendError keychain() { return BackendError(Case::keychain); }

    Case which() const { return case_; }
    // The HTTP status of an `http` error; 0 for every other case.
    int status() const { return status_; }

    bool operator==(const BackendError& other) const
    {
        return case_ == other.case_ && status_ == other.status_;
    }

    const char* what() const noexcept override;

private:
    explicit BackendError(Case which, int status = 0)
        : case_(which)
        , status_(status)
    {
    }

    Case case_;
    int status_;
};

// Whether `failure` is BackendError::http with one of `statuses`.
bool isHttpError(const std::exception_ptr& failure, std::initializer_list<int> statuses);
