/*
 * Turns a confirmed purchase into a receipt, hands it to the listener and records when the
 * listener is done with it. Initialize comes first: it loads the ledger and fills the catalogue
 * that WithID searches. Work for the listener is put in m_Queue as closures, which Pump runs
 * through DeliverQueued. A receipt starts incomplete and is saved before Deliver is queued;
 * MarkComplete then flips its flag and saves again, either straight after ProcessPurchase or later
 * through ConfirmPendingPurchase. Receipts still incomplete are delivered again by the next
 * Initialize.
 */
#include "services/LocalPurchasing.h"

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Storage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

namespace Purchasing
{
const char* ToName(InitializationFailureReason reason)
{
    switch (reason)
    {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* ToName(PurchaseFailureReason reason)
{
    switch (reason)
    {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

std::string ProductDefinition::StoreSpecificId(const std::string& store) const
{
    // A store without an entry of its own falls back to the general id, so the map needs to list
    // only the stores that differ.
    auto it = storeSpecificIds.find(store);
    return it != storeSpecificIds.end() ? it->second : id;
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type,
                                                       std::map<std::string, std::string> storeIds)
{
    // Duplicate ids are not filtered here; WithID later returns the first match, in the order of
    // these calls.
    m_Products.push_back({id, type, std::move(storeIds)});
    return *this;
}

namespace
{
// Constant-initialised, so it is there before any other start-up code could ask (and the frame's
// pump asks without a guard check).
std::unique_ptr<LocalStore> g_store;

std::filesystem::path LedgerPath()
{
    return Storage::DataDir() / LocalStore::kFileName;
}
} // namespace

LocalStore& LocalStore::Instance()
{
    if (!g_store)
    {
        // The constructor is private, which rules out std::make_unique here.
        g_store.reset(new LocalStore());
    }
    return *g_store;
}

// Drops the receipts, catalogue, listener and undelivered calls together. References from an
// earlier Instance() are invalid afterwards, and the next Instance() builds a store that reads the
// ledger afresh.
void LocalStore::Reset()
{
    g_store.reset();
}

void LocalStore::Load()
{
    if (m_bLoaded)
    {
        return;
    }
    // Set before reading, so a missing or unreadable file also counts as loaded and is not tried
    // again until Reset.
    m_bLoaded = true;
    m_Receipts.clear();
    if (!std::filesystem::exists(LedgerPath()))
    {
        return; // no purchase made yet
    }
    std::string why;
    const std::optional<std::string> text = Storage::ReadFile(LedgerPath(), 1u << 20, why);
    if (!text.has_value())
    {
        Debug::LogError(std::string(kFileName) + ": " + why + "; no purchase is pending");
        return;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, which fails the
    // array test below just as a wrong top-level type does.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_array())
    {
        // The receipts are the player's: keep the bad file beside, start a fresh list.
        std::string error;
        Storage::MoveAside(LedgerPath(), ".unreadable", error);
        Debug::LogError(std::string(kFileName) +
                        ": not a list of receipts; moved aside, no purchase is pending");
        return;
    }
    for (const nlohmann::json& entry : doc)
    {
        // The object test must come first, because value() throws on anything else. A missing key
        // yields null and so fails its type test; one bad entry is skipped and the others are
        // kept.
        if (!entry.is_object() || !entry.value("transaction", nlohmann::json()).is_string() ||
            !entry.value("product", nlohmann::json()).is_string() ||
            !entry.value("complete", nlohmann::json()).is_boolean())
        {
            Debug::LogError(std::string(kFileName) +
                            ": a receipt without transaction, product or complete; skipped");
            continue;
        }
        m_Receipts.push_back({entry["transaction"], entry["product"], entry["complete"]});
    }
}

// Writes the whole list each time, so callers change m_Receipts first and undo that change when
// this returns false.
bool LocalStore::Save() const
{
    nlohmann::json doc = nlohmann::json::array();
    for (const Receipt& r : m_Receipts)
    {
        doc.push_back({{"transaction", r.transaction}, {"product", r.product}, {"complete", r.complete}});
    }
    std::string error;
    if (!Storage::EnsureDataDir(error))
    {
        Debug::LogError(std::string(kFileName) + ": " + error);
        return false;
    }
    return Storage::WriteFileAtomic(LedgerPath(), doc.dump(2) + "\n");
}

void LocalStore::Initialize(IStoreListener* listener, const ConfigurationBuilder& builder)
{
    Load();
    m_Listener = listener;
    m_Products.clear();
    for (const ProductDefinition& definition : builder.Products())
    {
        m_Products.push_back({definition, true, {}});
    }
    // Initialized() stays false until this runs in a later Pump. The listener is read at that
    // point, so one that called Forget in between hears nothing.
    m_Queue.emplace_back(
        [this]
        {
            m_bInitialized = true;
            if (m_Listener == nullptr)
            {
                return;
            }
            if (m_Products.empty())
            {
                m_Listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
                return;
            }
            m_Listener->OnInitialized(this, this);
            // What was bought but not reported complete comes again, oldest first.
            for (Receipt& receipt : m_Receipts)
            {
                if (!receipt.complete)
                {
                    Deliver(receipt);
                }
            }
        });
}

void LocalStore::Forget(IStoreListener* listener)
{
    if (m_Listener == listener)
    {
        m_Listener = nullptr;
    }
}

void LocalStore::DeliverQueued()
{
    // Swapping first lets a callback queue more work without disturbing this loop: what it adds
    // lands in the emptied m_Queue and waits for the next Pump.
    std::vector<std::function<void()>> queue;
    queue.swap(m_Queue);
    for (auto& call : queue)
    {
        call();
    }
}

// The pointer leads into m_Products, so it holds only until the next Initialize rebuilds the
// catalogue.
Product* LocalStore::WithID(const std::string& id)
{
    auto it = std::find_if(m_Products.begin(), m_Products.end(),
                           [&](const Product& p) { return p.definition.id == id; });
    return it != m_Products.end() ? &*it : nullptr;
}

std::string LocalStore::NewTransactionId() const
{
    // The progress record remembers granted ids, and it can outlive this ledger (a lost file, a cloud
    // copy from another device): the wall clock and a random part keep ids from ever meeting again.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // Eight hex digits and the terminator. With two receipts on record and a random value of
    // 0x1a2b, the id is "local-3-", the milliseconds, then "-00001a2b".
    char random[9];
    std::snprintf(random, sizeof random, "%08x", static_cast<unsigned>(std::random_device{}()));
    return "local-" + std::to_string(m_Receipts.size() + 1) + "-" + std::to_string(ms) + "-" + random;
}

void LocalStore::InitiatePurchase(Product& product)
{
    // The closures keep the id rather than the reference, since the catalogue may be rebuilt
    // before they run; a failure looks the product up again and is dropped if it has gone.
    const std::string id = product.definition.id;
    auto fail = [this, id](PurchaseFailureReason reason)
    {
        m_Queue.emplace_back(
            [this, id, reason]
            {
                if (Product* p = WithID(id); p != nullptr && m_Listener != nullptr)
                {
                    m_Listener->OnPurchaseFailed(*p, reason);
                }
            });
    };
    if (m_bPurchasing)
    {
        fail(PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    PurchaseConfirmer* confirmer = PurchaseConfirmer::Current();
    if (confirmer == nullptr)
    {
        fail(PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    // Set before Ask, so that an answer given inside the call still clears it. Until the answer
    // comes, any further purchase fails with ExistingPurchasePending.
    m_bPurchasing = true;
    confirmer->Ask(product,
                   [this, id, fail](bool yes)
                   {
                       m_bPurchasing = false;
                       if (!yes)
                       {
                           fail(PurchaseFailureReason::UserCancelled);
                           return;
                       }
                       // The receipt is kept before anything is granted: a grant cut short comes again.
                       m_Receipts.push_back({NewTransactionId(), id, false});
                       if (!Save())
                       {
                           // Without a saved receipt nothing is delivered, and memory matches the
                           // disk again.
                           m_Receipts.pop_back();
                           fail(PurchaseFailureReason::Unknown);
                           return;
                       }
                       // An index, not a reference: another receipt added before the next Pump
                       // could move the vector's storage.
                       const size_t index = m_Receipts.size() - 1;
                       m_Queue.emplace_back([this, index] { Deliver(m_Receipts[index]); });
                   });
}

void LocalStore::Deliver(Receipt& receipt)
{
    Product* product = WithID(receipt.product);
    if (m_Listener == nullptr)
    {
        return; // stays pending for the next listener
    }
    // A receipt whose product has left the catalogue still reaches the listener, through a
    // temporary marked unavailable. It lives only for this call, so the listener must not keep its
    // address.
    Product unknown{{receipt.product, ProductType::Consumable, {}}, false, {}};
    Product& delivered = product != nullptr ? *product : unknown;
    // ConfirmPendingPurchase finds the receipt by this id, so it must be set before the listener
    // sees the product.
    delivered.transactionID = receipt.transaction;
    const PurchaseProcessingResult result = m_Listener->ProcessPurchase(PurchaseEventArgs{delivered});
    // On Pending the receipt stays open until ConfirmPendingPurchase or the next Initialize.
    if (result == PurchaseProcessingResult::Complete)
    {
        MarkComplete(receipt);
    }
}

void LocalStore::MarkComplete(Receipt& receipt)
{
    // Changed ahead of Save because Save writes the list as it stands in memory.
    receipt.complete = true;
    if (!Save())
    {
        // Still pending on disk, so pending here too: the listener keeps knowing it as granted.
        receipt.complete = false;
        Debug::LogError(std::string(kFileName) + ": purchase " + receipt.transaction +
                        " granted but not marked complete; it is marked at the next start");
    }
}

void LocalStore::ConfirmPendingPurchase(Product& product)
{
    for (Receipt& receipt : m_Receipts)
    {
        // Completed receipts are passed over, so confirming twice, or with an unknown transaction,
        // writes nothing.
        if (!receipt.complete && receipt.transaction == product.transactionID)
        {
            MarkComplete(receipt);
            return;
        }
    }
}

bool LocalStore::IsPending(const std::string& transaction) const
{
    return std::any_of(m_Receipts.begin(), m_Receipts.end(),
                       [&](const Receipt& r) { return !r.complete && r.transaction == transaction; });
}

bool LocalStore::HasCompleted(const std::string& productId)
{
    // Loads on demand, so ownership can be asked before Initialize; IsPending sees only what is
    // already loaded.
    Load();
    return std::any_of(m_Receipts.begin(), m_Receipts.end(),
                       [&](const Receipt& r) { return r.complete && r.product == productId; });
}
} // namespace Purchasing
