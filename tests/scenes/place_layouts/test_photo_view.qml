import QtQuick
import QuorbTestFixtures

// The scene page's photo view in page tests.
FixturePhotoView {
    width: 750
    height: 1334
}
