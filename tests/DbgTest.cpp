/*
 * Plays one shot on stage 0-0 through queued touches and prints what the input and the ball do. A
 * first press and release settles the angle, a second press with a drag sets the power, and its
 * release launches. Nothing is asserted: the printed lines are there to be read.
 */
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "game/GameBoot.h"
#include "game/PlayerManager.h"
#include "launch/BallManager.h"
#include "launch/lBallStateManager.h"
#include "launch/PlayerInputManager.h"
#include "world/ObjectfindManager.h"
#include <gtest/gtest.h>
TEST(Dbg, X) {
  Scene scene; std::string e;
  GameBoot::LoadMainScene(scene, e); GameBoot::StartStage(0, 0, e);
  auto* in = dynamic_cast<PlayerInputManager*>(PlayerManager::instacne->lPlayerInputManager());
  scene.StepFrames(30);
  auto* ball = dynamic_cast<BallManager*>((*ObjectfindManager::instance->OnGetBallObjects())[0].Get());
  printf("reading=%d ball at %f %f active=%d\n", in->IsReadingInput(), ball->GetNode()->Position().x, ball->GetNode()->Position().y, ball->GetNode()->ActiveSelf());
  // press, release after guard: angle 45
  Input::QueueTouch(0, TouchPhase::Began, {700, 360}); scene.StepFrame();
  // These frames let the guard run out before the finger lifts.
  scene.StepFrames(25);
  Input::QueueTouch(0, TouchPhase::Ended, {700, 360}); scene.StepFrame();
  printf("phase=%d\n", (int)in->Phase());
  Input::QueueTouch(0, TouchPhase::Began, {700, 360}); scene.StepFrame();
  // The drag is 50 * 2.12 = 106 to the left, from x = 700 to 594.
  Input::QueueTouch(0, TouchPhase::Moved, {700-50*2.12f, 360}); scene.StepFrame();
  Input::QueueTouch(0, TouchPhase::Ended, {700-50*2.12f, 360}); scene.StepFrame();
  printf("ratio=%f reading=%d\n", in->Forceratio(), in->IsReadingInput());
  // Twenty samples, each printed before its 10 frames are stepped, so the first shows the ball
  // right after the release.
  for (int i = 0; i < 200; i += 10) {
    auto* b = ball->PhysicsBody();
    printf("t=%d pos=%.2f %.2f v=%.2f %.2f active=%d state=%d\n", i, ball->GetNode()->Position().x, ball->GetNode()->Position().y, b->Velocity().x, b->Velocity().y, ball->GetNode()->ActiveSelf(), (int)ball->BallStateManager()->ballState());
    scene.StepFrames(10);
  }
}
