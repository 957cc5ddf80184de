return {"game"}
