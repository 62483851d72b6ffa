#include "services/GPGSManager.h"

#include "engine/Debug.h"

TS_REGISTER(GPGSManager, Behaviour,
            [](TypeBuilder<GPGSManager>& t) { t.Operation("OnNotAvailable", &GPGSManager::OnNotAvailable); })

void GPGSManager::SaveToCloud(const std::string& data)
{
    Savedata = data;
    OnSaveing = true;
    Debug::LogInfo("cloud save: no games-services account on this build; nothing was sent");
    Invoke("OnNotAvailable", kAnswerSeconds);
}

void GPGSManager::LoadFromCloud()
{
    onLoading = true;
    Debug::LogInfo("cloud load: no games-services account on this build; local progress kept");
    Invoke("OnNotAvailable", kAnswerSeconds);
}

void GPGSManager::OnNotAvailable()
{
    OnSaveing = false;
    onLoading = false;
    m_OnConnectResult.Invoke(false);
}
