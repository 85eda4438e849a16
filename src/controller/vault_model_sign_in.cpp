// VaultModel::login: the sign-in in the browser and the first read of the vault.
#include "backend/oauth_request.h"
#include "issue_keys.h"
#include "records/vault_state.h"
#include "vault_model.h"

QCoro::Task<> VaultModel::login()
{
    if (phase_ != Phase::signedOut || !backend_ || busy_) {
        co_return;
    }
    const BusyScope busy(*this);
    setIssue({});
    try {
        const OAuthRequest request(backend_->configuration().url);
        const QUrl callback = co_await browser_->authenticate(request.url);
        const QString code = OAuthRequest::code(callback.toString(QUrl::FullyEncoded));
        co_await backend_->exchange(code, request.verifier);
        // The phase moves on before the read. If signInState_ stays empty, unlock reads the state
        // itself.
        setPhase(Phase::locked);
        // Taken before the request, so the state's age is never underestimated when unlock
        // compares it with validationInterval.
        const TimePoint asked = now();
        VaultRead read = co_await backend_->readVault(std::nullopt);
        VaultState state = std::move(*read.state);
        rememberKeys(state);
        if (!state.me) {
            // The phase can change while the read is suspended; the state is kept for unlock only
            // if the vault is still waiting to be unlocked.
            setPhase(Phase::setup);
        } else if (phase_ == Phase::locked) {
            signInState_ = SignInState{std::move(state), asked, std::move(read.tag)};
        }
    } catch (const BrowserLogin::Cancelled&) {
    } catch (...) {
        handle(std::current_exception(), IssueKey::signIn);
    }
}
