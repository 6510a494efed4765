/*
 * Checks small services and data objects directly, with no context booted. The null services are
 * judged by the warnings they log and the callbacks they answer, the message splitter and the
 * sound object by what they return.
 */
#include <gmock/gmock.h>

#include "framework/services/camera_manager.h"
#include "framework/services/logging.h"
#include "framework/services/sdk_services.h"
#include "framework/services/sound_files.h"
#include "framework/services/vibration.h"
#include "support/world_test.h"

namespace orbika::framework {
namespace {

using CoreServicesTest = test::WorldTest;

TEST_F(CoreServicesTest, NullObjectsWarnForEveryCallButNotForProperties) {
    NullVibrationService vibration;
    vibration.SetIsOn(true);
    EXPECT_TRUE(vibration.IsOn());
    vibration.TriggerSuccess();
    vibration.TriggerSuccess();

    // The two lines come from the two triggers: setting and reading the property logs nothing, and
    // a repeated warning is not merged with the first.
    ASSERT_EQ(Logs.Lines().size(), 2);
    EXPECT_EQ(Logs.Lines()[1].Type, LogType::Warning);
    EXPECT_EQ(Logs.Lines()[1].Text, "NullVibrationService is null class");
}

TEST_F(CoreServicesTest, NullObjectsThatCallersWaitForAnswerInsideTheCall) {
    Object caller;
    int answers = 0;
    const Callback<> answer(&caller, [&] { ++answers; });

    NullAuthenticationAdapter authentication;
    authentication.OnInitialized.Add(answer);
    authentication.Initialize();
    NullCameraManager cameras;
    cameras.Focus({}, 1, true, answer);
    cameras.UnfocusAndRestore();

    // One answer comes from Initialize and one from Focus. No frame is stepped, so both must have
    // arrived inside the calls, and a caller waiting on a null service is not left hanging.
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(Logs.Contains("NullAuthenticationAdapter is null class"));
}

TEST_F(CoreServicesTest, LongMessagesAreCutIntoNumberedPieces) {
    // The results fit a cut every 1024 characters: 2048 give two full pieces, and one more starts
    // a third. Numbers begin at 0, so that piece is "[2] x", and the prefix does not count towards
    // the length.
    EXPECT_EQ(Logger::GetMessageSplitted(std::string(2048, 'x')).size(), 2);
    EXPECT_EQ(Logger::GetMessageSplitted(std::string(2049, 'x')).back(), "[2] x");
    EXPECT_THAT(Logger::GetMessageSplitted("short"), ::testing::ElementsAre("[0] short"));
}

TEST_F(CoreServicesTest, ASoundCountsOnlyTheClipsThatStillExist) {
    auto lost = std::make_unique<AudioClip>();
    AudioClip kept;
    SoundFileObject sound;
    sound.Files = {lost.get(), &kept};
    lost.reset();
    EXPECT_TRUE(sound.IsLibraryEmpty());
    EXPECT_TRUE(sound.HasAudioClip(&kept));

    sound.UseLibrary = true;
    // The deleted clip still has its entry in the list, but only living clips count, so two
    // entries give one file and the first available is the second entry.
    EXPECT_EQ(sound.GetFileCount(), 1);
    EXPECT_EQ(sound.GetFirstAvailableFile().Get(), &kept);
}

TEST_F(CoreServicesTest, PitchFollowsTheTimeScaleAndIsClampedOnlyWhenItVaries) {
    SoundFileObject sound;
    sound.StartingPitch = 5;
    // With the default shift the result is random but capped at 3, so a start of 5 gives exactly
    // 3. Without a shift the cap is skipped, and half the time scale gives 5 * 0.5 = 2.5.
    EXPECT_EQ(sound.GetRandomPitch(), 3);
    sound.PitchShift = 0;
    EXPECT_EQ(sound.GetRandomPitch(), 5);
    Time::SetScale(0.5f);
    EXPECT_EQ(sound.GetRandomPitch(), 2.5f);
}

}  // namespace
}  // namespace orbika::framework
