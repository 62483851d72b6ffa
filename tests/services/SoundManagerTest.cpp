// The sound switches: first run, stored values, volumes of registered sources, and the windows'
// icons asked for a second after start.

#include "services/SoundManager.h"

#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "ui/OptionWindow.h"
#include "ui/PauseWindowUI.h"
#include "ui/UIFindManager.h"

#include <gtest/gtest.h>

namespace
{
// Drives a SoundManager in an otherwise bare scene and follows its two switches from the stored
// settings to the volumes of registered sources and back into the settings. The manager reads its
// settings as it is created, so a test that needs stored values writes them before calling
// Start(). SetUp wipes the settings first, because values left by an earlier test would otherwise
// decide how the next manager starts. The last test steps frames instead, to pin when the windows
// are asked for their icons.
class SoundManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Debug::SetEcho(false);
        Settings::DeleteAll();
    }
    SoundManager* Start() { return scene.CreateNode("Sound")->AddComponent<SoundManager>(); }
    AudioSource* Source() { return scene.CreateNode("Source")->AddComponent<AudioSource>(); }
    Scene scene;
};

TEST_F(SoundManagerTest, AFirstRunHasBothOnAndStoresThem)
{
    // No frame is stepped in this test, so the defaults have to be stored by the time Start()
    // returns.
    SoundManager* sound = Start();
    EXPECT_TRUE(sound->SoundOn());
    EXPECT_TRUE(sound->BGMOn());
    ASSERT_TRUE(Settings::HasKey("SoundData"));
    ASSERT_TRUE(Settings::HasKey("BGMData"));
    EXPECT_EQ(Settings::GetFloat("SoundData"), 1.0f);
    EXPECT_EQ(Settings::GetFloat("BGMData"), 1.0f);
}

TEST_F(SoundManagerTest, OnlyExactlyOneReadsAsOn)
{
    struct Case
    {
        float stored;
        bool on;
    };
    // 0.5, 1.0001 and 2 rule out a test for non-zero or for a threshold: the stored value must
    // equal 1.
    for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}, Case{0.5f, false}, Case{2.0f, false},
                          Case{1.0001f, false}, Case{-1.0f, false}})
    {
        SCOPED_TRACE(c.stored);
        // Both keys are written each round, since one missing key would reset both switches to on.
        Settings::SetFloat("SoundData", c.stored);
        Settings::SetFloat("BGMData", c.stored);
        SoundManager* sound = Start(); // each manager reads the preferences as it is created
        EXPECT_EQ(sound->SoundOn(), c.on);
        EXPECT_EQ(sound->BGMOn(), c.on);
    }
}

TEST_F(SoundManagerTest, AMissingKeyStoresTheDefaultsForBoth)
{
    // The stored 0 does not survive: with one key absent, both switches start on and this one is
    // overwritten with 1.
    Settings::SetFloat("BGMData", 0.0f); // music was off, effects never stored
    SoundManager* sound = Start();
    EXPECT_TRUE(sound->SoundOn());
    EXPECT_TRUE(sound->BGMOn());
    EXPECT_EQ(Settings::GetFloat("BGMData"), 1.0f);
}

TEST_F(SoundManagerTest, SourcesFollowTheirSwitchByVolume)
{
    Settings::SetFloat("SoundData", 0.0f);
    Settings::SetFloat("BGMData", 0.0f);
    SoundManager* sound = Start();
    AudioSource* effect = Source();
    AudioSource* music = Source();
    // A looping sound does not end by itself, so IsPlaying turning false would mean that muting
    // had stopped it.
    effect->SetLoop(true);
    effect->Play();
    // Registering applies the switch at once: the volume is 0 with no click and no frame in
    // between.
    sound->OnAddSoundList(effect);
    sound->OnAddBGMList(music);
    EXPECT_FLOAT_EQ(effect->Volume(), 0.0f);
    EXPECT_TRUE(effect->IsPlaying()); // muted, never stopped
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);

    // A click returns the new state and touches its own switch only, so the music stays at 0 here.
    EXPECT_TRUE(sound->OnSoundButtonClick());
    EXPECT_FLOAT_EQ(effect->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    EXPECT_TRUE(sound->OnBGMButtonClick());
    // Music that is on plays at 0.2, while effects play at 1.
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
    EXPECT_EQ(Settings::GetFloat("SoundData"), 1.0f);
    EXPECT_EQ(Settings::GetFloat("BGMData"), 1.0f);

    EXPECT_FALSE(sound->OnSoundButtonClick());
    EXPECT_FLOAT_EQ(effect->Volume(), 0.0f);
    EXPECT_EQ(Settings::GetFloat("SoundData"), 0.0f);
    EXPECT_EQ(Settings::GetFloat("BGMData"), 1.0f);
}

TEST_F(SoundManagerTest, RemovedAndDestroyedSourcesAreLeftAlone)
{
    SoundManager* sound = Start();
    AudioSource* kept = Source();
    AudioSource* removed = Source();
    AudioSource* destroyed = Source();
    for (AudioSource* s : {kept, removed, destroyed, kept})
    {
        sound->OnAddSoundList(s);
    }
    EXPECT_EQ(sound->m_SoundList.size(), 3u); // a source registered twice is held once
    sound->OnRemoveSoundList(removed);
    scene.Destroy(destroyed->GetNode());
    // The frame lets the destruction take effect before the click walks the list.
    scene.StepFrame();
    // Both switches start on, so this click turns effects off: the kept source falls to 0 and the
    // removed one stays at 1.
    sound->OnSoundButtonClick();
    EXPECT_FLOAT_EQ(kept->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(removed->Volume(), 1.0f);
    // Of the three held, one was removed by call and the destroyed one has been dropped as well.
    EXPECT_EQ(sound->m_SoundList.size(), 1u);
    // Null is accepted by both calls; getting through them without a crash is the check.
    sound->OnAddSoundList(nullptr);
    sound->OnRemoveSoundList(nullptr);
}

TEST_F(SoundManagerTest, TheWindowsAreAskedForTheirIconsOneSecondAfterStart)
{
    Node* managers = scene.CreateNode("UI");
    managers->AddComponent<UIFindManager>();
    Node* pauseNode = scene.CreateNode("PauseWindow");
    auto* pause = pauseNode->AddComponent<PauseWindowUI>();
    // The two windows sit in different UI groups, so the request has to reach both.
    pause->m_UIType = UIType::InGameWindowUIType;
    Node* optionNode = scene.CreateNode("OptionWindow");
    auto* option = optionNode->AddComponent<OptionWindow>();
    option->m_UIType = UIType::MenuUIType;
    SoundManager* sound = Start();
    // Before their first frame the windows have not registered: asking finds nobody.
    sound->OnChangeAudioSprite();
    EXPECT_EQ(pause->m_iChangeAudioSpriteCount, 0);

    // 59 and then 61 frames straddle the sixtieth, one second at 60 frames a second; a count of
    // exactly 1 also shows that the request is not repeated.
    scene.StepFrames(59);
    EXPECT_EQ(pause->m_iChangeAudioSpriteCount, 0);
    EXPECT_EQ(option->m_iChangeAudioSpriteCount, 0);
    scene.StepFrames(2);
    EXPECT_EQ(pause->m_iChangeAudioSpriteCount, 1);
    EXPECT_EQ(option->m_iChangeAudioSpriteCount, 1);
}
} // namespace
