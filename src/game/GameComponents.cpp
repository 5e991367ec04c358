/*
 * Ties the names written in the layouts to the component types that are created for them, so a
 * name changed here must change in the layouts as well.
 */
#include "engine/ComponentRegistry.h"
#include "game/GameLayer.h"
#include "game/HollowOutMask.h"
#include "game/ImageWithHole.h"
#include "game/ItemCard.h"
#include "game/ItemCardParticleSystem.h"
#include "game/ItemPool.h"
#include "game/UIGameOver.h"
#include "game/UIMain.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    registry.add<UIMain>("UIMain");
    registry.add<ItemCard>("ItemCard");
    registry.add<ItemPool>("ItemPool");
    registry.add<ItemCardParticleSystem>("ItemCardParticleSystem");
    registry.add<UIGameOver>("UIGameOver");
    registry.add<ImageWithHole>("ImageWithHole");
    registry.add<HollowOutMask>("HollowOutMask");
}
