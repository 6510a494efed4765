/*
 * Puts a currency into the wallet with its saved amount, or with the one it came with if none was
 * saved.
 */
#include "balance/api/currency_commands.h"

#include "balance/wallet/wallet.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"

namespace orbika::balance {

void InitializeCurrencyCommand::Register(std::shared_ptr<ACurrency> fresh) {
    if (const auto saved = _saves->Load<CurrencyRecord>(fresh->Id())) fresh->ForceSetAmount(saved->Amount);
    // Covers a loaded amount and an initial one alike.
    if (!IsValidAmount(fresh->Amount())) {
        Log::Error("The currency {} cannot start at {}.", fresh->Id(), fresh->Amount());
        fresh->ForceSetAmount(0);
    }
    _balance->Register(fresh);
}

}  // namespace orbika::balance
