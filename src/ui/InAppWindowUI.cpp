#include "ui/InAppWindowUI.h"

#include "data/PlayerSaveData.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/PlayerLoadManager.h"
#include "game/UITexts.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"
#include "world/lPlayerResource.h"

#include <algorithm>

TS_REGISTER(InAppWindowUI, UIWindowManager,
            [](TypeBuilder<InAppWindowUI>& t)
            {
                t.Field("m_InAppButton", &InAppWindowUI::m_InAppButton)
                    .Field("m_AdRemove", &InAppWindowUI::m_AdRemove)
                    .Field("m_ExitButton", &InAppWindowUI::m_ExitButton)
                    .Field("m_RestoreButton", &InAppWindowUI::m_RestoreButton)
                    .Field("m_ConfirmPanel", &InAppWindowUI::m_ConfirmPanel)
                    .Field("m_ConfirmText", &InAppWindowUI::m_ConfirmText)
                    .Field("m_ConfirmYes", &InAppWindowUI::m_ConfirmYes)
                    .Field("m_ConfirmNo", &InAppWindowUI::m_ConfirmNo)
                    .Field("m_OpenButton", &InAppWindowUI::m_OpenButton)
                    .Operation("RestorePurchase", &InAppWindowUI::RestorePurchase);
            })

namespace
{
// The products made known to the store. A gold pack needs an entry here and an amount in GoldOf,
// because a zero amount is not treated as gold.
const char* const kProducts[] = {InAppWindowUI::productId1, InAppWindowUI::productId2,
                                 InAppWindowUI::productId3, InAppWindowUI::productId4,
                                 InAppWindowUI::productId5, InAppWindowUI::AdRemoveproductId};

lPlayerLoadManager* Progress()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerLoadManager() : nullptr;
}

void AddClick(UIButton* button)
{
    if (button != nullptr && StageContext::UIRegistry() != nullptr)
    {
        StageContext::UIRegistry()->OnAddClickSound(button);
    }
}
} // namespace

// Zero means "not a gold pack"; ProcessPurchase and Ask both choose their branch by it.
int InAppWindowUI::GoldOf(const std::string& productId)
{
    if (productId == productId1)
    {
        return 300;
    }
    if (productId == productId2)
    {
        return 1300;
    }
    if (productId == productId3)
    {
        return 4500;
    }
    if (productId == productId4)
    {
        return 8500;
    }
    if (productId == productId5)
    {
        return 20000;
    }
    return 0;
}

void InAppWindowUI::OnInitUI()
{
    InitializePurchasing();
    NameAfterNode(UIType::WindowUIType);
    Purchasing::PurchaseConfirmer::SetCurrent(this);
    for (size_t i = 0; i < m_InAppButton.size(); ++i)
    {
        AddClick(m_InAppButton[i]);
    }
    AddClick(m_ExitButton);
    if (m_ExitButton != nullptr)
    {
        m_ExitButton->OnClick().Add(this, &InAppWindowUI::OnExit);
    }
    AddClick(m_RestoreButton);
    if (m_RestoreButton != nullptr)
    {
        m_RestoreButton->OnClick().Add(this, &InAppWindowUI::RestorePurchase);
    }
    AddClick(m_ConfirmYes);
    AddClick(m_ConfirmNo);
    if (m_ConfirmYes != nullptr)
    {
        m_ConfirmYes->OnClick().Add(this, &InAppWindowUI::OnYes);
    }
    if (m_ConfirmNo != nullptr)
    {
        m_ConfirmNo->OnClick().Add(this, &InAppWindowUI::OnNo);
    }
    // A cloud load can take the removal away or bring it, at any time of the run.
    if (Progress() != nullptr)
    {
        Progress()->OnRecordReplaced().Add(this, &InAppWindowUI::ShowAdRemoveTile);
    }
    if (StageContext::UIRegistry() != nullptr)
    {
        UIManager* map = StageContext::UIRegistry()->OnFindUIObject(UIType::MenuUIType, "ThemaButton");
        Node* found = map != nullptr ? map->GetNode()->FindDeep(m_OpenButton) : nullptr;
        if (auto* open = found != nullptr ? found->GetComponent<UIButton>() : nullptr)
        {
            AddClick(open);
            open->OnClick().Add(this, &InAppWindowUI::OnOpen);
        }
    }
}

void InAppWindowUI::OnOpen()
{
    // The same button opens and closes the shop.
    Show(!IsShown());
}

void InAppWindowUI::OnEnable()
{
    // Shown at creation only so that its parts start: that is no opening, and must not shut the
    // other window that is starting too.
    if (HasStarted())
    {
        UIWindowManager::OnEnable();
    }
    // The start-up showing is only for registering; after it, a bought removal hides its button.
    if (m_WindowInit)
    {
        ShowAdRemoveTile();
    }
    m_WindowInit = true;
}

void InAppWindowUI::ShowAdRemoveTile()
{
    if (m_AdRemove != nullptr && Progress() != nullptr)
    {
        m_AdRemove->SetActive(!Progress()->AdRemove());
    }
}

void InAppWindowUI::OnDisable()
{
    // Closing the window while the dialog asks is a no.
    if (m_Answer)
    {
        OnConfirm(false);
    }
}

void InAppWindowUI::OnDestroy()
{
    Purchasing::PurchaseConfirmer::ClearCurrent(this);
    Purchasing::LocalStore& store = Purchasing::LocalStore::Instance();
    // The store holds this window as its listener, so it has to let go of it before the window is
    // gone; the reference is not used after the Reset below.
    store.Forget(this);
    storeController = nullptr;
    extensionProvider = nullptr;
    // The next scene (a test's, or after a data folder change) reads the receipts afresh.
    Purchasing::LocalStore::Reset();
}

void InAppWindowUI::InitializePurchasing()
{
    if (IsInitialized())
    {
        return;
    }
    Purchasing::ConfigurationBuilder builder;
    for (const char* id : kProducts)
    {
        // The ad removal is registered as a consumable too, so its lasting ownership comes from
        // the completed receipt that RestoreOwned looks for, not from the product type.
        builder.AddProduct(id, Purchasing::ProductType::Consumable,
                           {{Purchasing::LocalStore::kStoreName, id}});
    }
    Purchasing::LocalStore::Instance().Initialize(this, builder);
}

bool InAppWindowUI::IsInitialized()
{
    return storeController != nullptr && extensionProvider != nullptr;
}

void InAppWindowUI::OnInitialized(Purchasing::IStoreController* controller,
                                  Purchasing::IExtensionProvider* extensions)
{
    Debug::Log("OnInitialized : PASS");
    storeController = controller;
    extensionProvider = extensions;
    // A removal bought once is the player's for good, also on a new progress file.
    if (RestoreOwned() == Restored::Yes)
    {
        Debug::LogInfo("ad_remove restored from the store's receipts");
    }
}

InAppWindowUI::Restored InAppWindowUI::RestoreOwned()
{
    // Only the removal is owned for good; gold packs are used up and never come back.
    lPlayerLoadManager* progress = Progress();
    if (progress == nullptr || progress->AdRemove() ||
        !Purchasing::LocalStore::Instance().HasCompleted(AdRemoveproductId))
    {
        return Restored::Nothing;
    }
    if (!Grant([progress] { progress->PurchaseAd(); }))
    {
        return Restored::NotSaved;
    }
    ShowAdRemoveTile();
    return Restored::Yes;
}

void InAppWindowUI::OnInitializeFailed(Purchasing::InitializationFailureReason reason)
{
    Debug::Log(std::string("OnInitializeFailed InitializationFailureReason:") + Purchasing::ToName(reason));
}

// Only starts the purchase: nothing is granted here, the goods come with ProcessPurchase.
void InAppWindowUI::BuyProductID(const std::string& productId)
{
    if (!IsInitialized())
    {
        Debug::Log("BuyProductID FAIL. Not initialized.");
        return;
    }
    Purchasing::Product* product = storeController->WithID(productId);
    if (product != nullptr && product->availableToPurchase)
    {
        Debug::Log("Purchasing product asychronously: '" + product->definition.id + "'");
        storeController->InitiatePurchase(*product);
    }
    else
    {
        Debug::Log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
                   "purchase");
    }
}

// Applies a change to the progress and returns true only when it has been saved. On false the
// caller must not report the purchase as complete, or the player would lose what was bought.
bool InAppWindowUI::Grant(const std::function<void()>& change, const std::string& transaction)
{
    lPlayerLoadManager* progress = Progress();
    auto grant = [&]
    {
        change();
        if (transaction.empty())
        {
            return;
        }
        // The id goes into the very save that carries the grant. Ids whose receipts are complete
        // on disk can never come again, so they are dropped here and the list stays short.
        std::vector<std::string>& granted = progress->SaveData().GrantedPurchaseList();
        const Purchasing::LocalStore& store = Purchasing::LocalStore::Instance();
        // With A complete and B pending in the list, granting C leaves B and C. The new id is
        // added after the clean-up, so the clean-up cannot drop it.
        std::erase_if(granted, [&](const std::string& id) { return !store.IsPending(id); });
        granted.push_back(transaction);
    };
    if (progress == nullptr || !progress->OnSaveAsOne(grant))
    {
        return false;
    }
    // Told complete, the store never delivers it again: the save must be on disk by then. A save
    // written behind that failed leaves the receipt pending; if a later save carries the grant and its
    // id to disk after all, the next start only marks it.
    auto* load = dynamic_cast<PlayerLoadManager*>(progress);
    // Flushing is known only to PlayerLoadManager; for another kind of progress the result of
    // OnSaveAsOne is the last word.
    return load == nullptr || load->FlushSaves();
}

bool InAppWindowUI::GrantedBefore(const std::string& transaction)
{
    lPlayerLoadManager* progress = Progress();
    // An empty id never counts as granted, since it cannot tell one purchase from another.
    if (transaction.empty() || progress == nullptr)
    {
        return false;
    }
    const std::vector<std::string>& granted = progress->SaveData().GrantedPurchaseList();
    return std::find(granted.begin(), granted.end(), transaction) != granted.end();
}

Purchasing::PurchaseProcessingResult InAppWindowUI::ProcessPurchase(const Purchasing::PurchaseEventArgs& e)
{
    const std::string& id = e.purchasedProduct.definition.id;
    if (id.empty())
    {
        return Purchasing::PurchaseProcessingResult::Complete;
    }
    const std::string& transaction = e.purchasedProduct.transactionID;
    if (GrantedBefore(transaction))
    {
        // Granted and saved, but the run ended before the store marked it complete.
        Debug::LogInfo("purchase " + transaction + " of " + id + " was granted before; marked complete");
        return Purchasing::PurchaseProcessingResult::Complete;
    }
    bool granted = true;
    if (const int gold = GoldOf(id); gold > 0)
    {
        lPlayerResource* resource =
            StageContext::Player() != nullptr ? StageContext::Player()->lPlayerResource() : nullptr;
        granted = resource != nullptr && Grant([resource, gold] { resource->OnAddGold(gold); }, transaction);
    }
    else if (id == AdRemoveproductId)
    {
        lPlayerLoadManager* progress = Progress();
        granted = progress != nullptr && Grant([progress] { progress->PurchaseAd(); }, transaction);
        ShowAdRemoveTile();
    }
    if (!granted)
    {
        // Kept by the store and delivered again at the next start.
        Debug::LogWarning("purchase " + e.purchasedProduct.transactionID + " of " + id +
                          " could not be saved; it is granted at the next start");
        return Purchasing::PurchaseProcessingResult::Pending;
    }
    return Purchasing::PurchaseProcessingResult::Complete;
}

void InAppWindowUI::OnPurchaseFailed(const Purchasing::Product& product,
                                     Purchasing::PurchaseFailureReason reason)
{
    Debug::Log("OnPurchaseFailed: FAIL. Product: '" +
               product.definition.StoreSpecificId(Purchasing::LocalStore::kStoreName) +
               "', PurchaseFailureReason: " + Purchasing::ToName(reason));
}

void InAppWindowUI::RestorePurchase()
{
    if (!IsInitialized())
    {
        Debug::Log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // Unlike the restore at initialization, each outcome is logged here. After NotSaved the button
    // can be pressed again, as the receipt is still in the store.
    switch (RestoreOwned())
    {
    case Restored::Yes:
        Debug::Log("RestorePurchases: ad_remove restored");
        break;
    case Restored::Nothing:
        Debug::Log("RestorePurchases: nothing to restore");
        break;
    case Restored::NotSaved:
        Debug::Log("RestorePurchases FAIL. The progress could not be saved.");
        break;
    }
}

// Shows the question and returns at once; the answer is kept and called later by OnConfirm, from a
// button or from the closing of the window. For productId2 the first line is made of 1300 and the
// catalogue's word for diamonds.
void InAppWindowUI::Ask(const Purchasing::Product& product, std::function<void(bool)> answer)
{
    m_Answer = std::move(answer);
    const std::string& id = product.definition.id;
    const int gold = GoldOf(id);
    const std::string what = gold > 0 ? std::to_string(gold) + " " + UITexts::Get("diamonds")
                                      : UITexts::Get("No more advertisements");
    if (m_ConfirmText != nullptr)
    {
        m_ConfirmText->SetText(what + "\n" + UITexts::Get("This is a test store: no money is involved."));
    }
    if (m_ConfirmPanel != nullptr)
    {
        m_ConfirmPanel->SetActive(true);
    }
    if (!IsShown())
    {
        Show(true); // the dialog lives in this window
    }
}

void InAppWindowUI::OnConfirm(bool yes)
{
    // Taken out before anything else runs, so the answer is given once even if the window closes
    // meanwhile. It is called last, so that a new question asked from inside it keeps its own
    // answer and its panel stays open.
    std::function<void(bool)> answer = std::move(m_Answer);
    m_Answer = nullptr;
    if (m_ConfirmPanel != nullptr)
    {
        m_ConfirmPanel->SetActive(false);
    }
    if (answer)
    {
        answer(yes);
    }
}
