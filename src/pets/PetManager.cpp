/*
 * Makes the pets as inactive copies under this node, keeps them in a pool indexed by PetType, and
 * shows the selected one at the position it is given. Start loads the language table, then fills
 * the pool, then reads the stored selection. Rewards and loaded records add ownership to the data
 * manager. Window texts come from the table rows and go to the current PetHost.
 */
#include "pets/PetManager.h"

#include "engine/Debug.h"
#include "engine/Language.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "pets/PetHost.h"
#include "pets/PetObject.h"

TS_REGISTER(PetManager, Behaviour,
            [](TypeBuilder<PetManager>& t) { t.Field("PetPath", &PetManager::PetPath); })

namespace
{
std::string TextOf(const CSVReader::Row& row, const char* column)
{
    return CSVReader::GetText(row, column).value_or("");
}
} // namespace

void PetManager::Start()
{
    // Both the engine and the public methods come here. A second run would append another set of
    // pets to the pool.
    if (m_bStarted)
    {
        return;
    }
    m_bStarted = true;
    OnChecktheDevicelanguage();
    MakePets();
    m_PetDataManager.LoadSelectPet();
}

void PetManager::OnChecktheDevicelanguage()
{
    // Any other language reads the English table: a pet window without words helps nobody.
    switch (DeviceLanguage())
    {
    case Language::Korean:
        m_strCatalogue = "Data/Item/Pet/PetKorItem";
        break;
    case Language::Thai:
        m_strCatalogue = "Data/Item/Pet/PetThaItem";
        break;
    case Language::Vietnamese:
        m_strCatalogue = "Data/Item/Pet/PetVenItem";
        break;
    case Language::English:
    case Language::Other:
        m_strCatalogue = "Data/Item/Pet/PeEngtItem";
        break;
    }
    m_PetItemData = CSVReader::Read(m_strCatalogue);
}

void PetManager::MakePets()
{
    Scene* scene = GetScene();
    for (int i = 0; i < kPetCount && scene != nullptr; ++i)
    {
        const std::string name = PetPath + std::to_string(i);
        const NodeTemplate* tmpl = Templates::Load(name);
        if (tmpl == nullptr)
        {
            Debug::LogError("PetManager: pet template " + name +
                            " refused: " + Templates::RefusalReason(name));
            // The empty slot keeps the later pets in place: if template 1 is refused, pet 2 must
            // still be found at index 2.
            m_PetPoolList.push_back(nullptr);
            continue;
        }
        Node* copy = scene->Instantiate(*tmpl, GetNode());
        copy->SetName("Pet" + std::to_string(i));
        auto* pet = copy->GetComponent<PetObject>();
        copy->SetActive(false);
        if (pet == nullptr)
        {
            Debug::LogError("PetManager: pet template " + name + " has no PetObject");
        }
        // A copy without a PetObject also enters as null, and OnPetAtive tests for that before
        // using a slot.
        m_PetPoolList.push_back(pet);
    }
}

// The position is remembered even when no pet is shown. With no selection, an index past the pool
// or an empty slot, the pet shown before is left as it is.
void PetManager::OnPetAtive(Vector3 position)
{
    Start(); // callers may come before the first frame
    m_vLastPetPosition = position;
    const PetType selected = m_PetDataManager.SelectPet();
    const int idx = static_cast<int>(selected);
    if (selected == PetType::NotHasPet || idx >= static_cast<int>(m_PetPoolList.size()) ||
        m_PetPoolList[static_cast<size_t>(idx)] == nullptr)
    {
        return;
    }
    // A pet left standing by a stage that was not unloaded goes back first.
    if (m_PetObject != nullptr && m_PetObject != m_PetPoolList[static_cast<size_t>(idx)] &&
        m_PetObject->GetNode()->ActiveSelf())
    {
        m_PetObject->OnReturnIdle();
    }
    m_PetObject = m_PetPoolList[static_cast<size_t>(idx)];
    // The node is made active and placed before OnInitPet joins the delegates and sets the scale.
    m_PetObject->GetNode()->SetActive(true);
    m_PetObject->GetNode()->SetPosition(position);
    m_PetObject->OnInitPet();
}

void PetManager::OpenWindow(int Idx, bool bGotoShop)
{
    PetHost* host = PetHost::Current();
    if (host == nullptr)
    {
        return;
    }
    // The pet number is also the row number in the table. Without such a row the window still
    // opens, with empty texts.
    if (Idx < 0 || Idx >= static_cast<int>(m_PetItemData.size()))
    {
        Debug::LogWarning("PetManager: no pet row " + std::to_string(Idx) + " in " + m_strCatalogue);
        host->OnInitUIText(Idx, "", "", "", bGotoShop);
        return;
    }
    const CSVReader::Row& row = m_PetItemData[static_cast<size_t>(Idx)];
    host->OnInitUIText(Idx, TextOf(row, "KoreaName"), TextOf(row, "UnLockCondition"), TextOf(row, "Scipt"),
                       bGotoShop);
}

void PetManager::OnPetRewardEvent()
{
    Start(); // callers may come before the first frame
    PetHost* host = PetHost::Current();
    // Without a host the theme counts as 0, so pet 0 is the one that can be earned.
    const int t = host != nullptr ? host->ThemaIndex() : 0;
    const auto pet = static_cast<PetType>(t);
    // An owned pet ends the call here, which keeps a repeated reward from adding a duplicate or
    // reopening the window.
    if (t < 0 || t >= kPetCount || OnHasPet(pet))
    {
        return;
    }
    if (host != nullptr)
    {
        host->OnMenuReturn();
    }
    m_PetDataManager.AddPet(pet);
    OpenWindow(t, true);
    SetSelectPet(pet);
}

void PetManager::OnPetRewardEvent(int Idx)
{
    Start(); // callers may come before the first frame
    OpenWindow(Idx, false);
    // The window opens for a pet that is not owned too, but the selection changes for an owned one
    // alone.
    if (Idx >= 0 && Idx < kPetCount && OnHasPet(static_cast<PetType>(Idx)))
    {
        SetSelectPet(static_cast<PetType>(Idx));
    }
}

void PetManager::SetSelectPet(PetType pet)
{
    m_PetDataManager.SetSelectPet(pet);
}

void PetManager::OnLoadPet(int Idx)
{
    Start(); // callers may come before the first frame
    // AddPet appends without looking, so the ownership test here keeps a record loaded twice from
    // listing the pet twice.
    if (Idx >= 0 && Idx < kPetCount && !OnHasPet(static_cast<PetType>(Idx)))
    {
        m_PetDataManager.AddPet(static_cast<PetType>(Idx));
    }
}

bool PetManager::OnEnableHasPet() const
{
    PetHost* host = PetHost::Current();
    const int t = host != nullptr ? host->ThemaIndex() : 0;
    return t >= 0 && t < kPetCount && !OnHasPet(static_cast<PetType>(t));
}
